// The view: the header with the subject and the start time, the ESC hint,
// the report list and, for the graph report, the chart.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app_state.h"

class QLabel;

namespace kd {

class ReportListView;

class MainView : public QWidget {
    Q_OBJECT

  public:
    explicit MainView(AppState& app, QWidget* parent = nullptr);

    ReportListView* List() const { return list_; }

    // Draws whatever a view mode adds below the header, such as the chart.
    using ModePainter = std::function<void(QPainter&, const QRect&)>;
    void SetModePainter(ViewMode viewMode, ModePainter painter);
    void SetEscapeHandler(std::function<void()> handler) { escapeHandler_ = std::move(handler); }

    // Brings the list in line with the report table and repaints at once.
    void RepaintNow();

    // Lines at the foot of the view about the run just ended, such as its
    // personal bests; none hides them.
    void SetNotes(const std::vector<std::string>& notes);
    QLabel* Notes() const { return notes_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlaceNotesAndList();

    AppState& app_;
    ReportListView* list_;
    QLabel* notes_;
    std::map<ViewMode, ModePainter> modePainters_;
    std::function<void()> escapeHandler_;
};

}  // namespace kd
