// The athlete display: a second window for a second screen or a projector,
// read by the athletes from across the track. It follows the run in the
// results store by itself; the testing day tells it who is up next and the
// session's top five.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/athlete_display_model.h"

class QLabel;
class QTimer;

namespace kd {

class AthleteDisplay : public QWidget {
    Q_OBJECT

  public:
    // How often the run is looked at and the clock redrawn.
    static constexpr int kRefreshMs = 30;
    static constexpr int kInitialWidth = 1024;
    static constexpr int kInitialHeight = 576;

    // bytesReceived: the status bytes received from the unit so far.
    AthleteDisplay(const ResultsStore& store, std::function<uint64_t()> bytesReceived,
                   QWidget* parent = nullptr);

    void SetAthleteUpNext(const std::string& name, const std::string& folder);
    // The first five are shown: rank, name and time.
    void SetTopFive(std::vector<TopEntry> rows);
    // Reads the store now rather than at the next refresh.
    void Refresh();

    const AthleteDisplayContent& Content() const { return model_.Content(); }
    QLabel* FinalTime() const { return clock_; }
    void ToggleFullScreen();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowContent();
    void FitFonts();

    const ResultsStore& store_;
    std::function<uint64_t()> bytesReceived_;
    AthleteDisplayModel model_;
    QTimer* timer_;
    QLabel* upNext_;
    QLabel* runner_;
    QLabel* clock_;
    QLabel* personalBest_;
    QLabel* gates_;
    QLabel* topFive_;
};

}  // namespace kd
