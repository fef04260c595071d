// The bar across the top of the main window: who is being timed, in large
// type, with their sex, age, height, weight and best saved times, and a
// search box that chooses another athlete without a dialog.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/athlete_summary.h"

class QCompleter;
class QLabel;
class QLineEdit;
class QMainWindow;
class QStringListModel;

namespace kd {

// An athlete the search found.
struct AthleteMatch {
    std::string folder;       // the athlete's folder in the register
    std::string description;  // "Name (1990)"
};

class AthleteBar : public QWidget {
    Q_OBJECT

  public:
    // The athletes of the register that match what the coach typed, best first.
    using Search = std::function<std::vector<AthleteMatch>(std::string_view typed)>;

    static constexpr int kMatchesListed = 10;

    explicit AthleteBar(Search search, QWidget* parent = nullptr);

    // On a bar of its own below the window's toolbar, above the view.
    void PlaceAtTop(QMainWindow& window, bool visible);
    void Show(const AthleteSummary& summary);

    QLineEdit* SearchBox() const { return searchBox_; }
    QCompleter* Matches() const { return completer_; }

  signals:
    // The coach chose the athlete whose register folder this is.
    void Chosen(const QString& folder);

  private:
    void ListMatches(const QString& typed);
    // Enter: the match highlighted in the list, otherwise the first.
    void ChooseFromTyping();
    void Choose(int row);

    Search search_;
    std::vector<AthleteMatch> matches_;
    QLabel* name_;
    QLabel* details_;
    QLabel* bests_;
    QLineEdit* searchBox_;
    QStringListModel* matchList_;
    QCompleter* completer_;
};

}  // namespace kd
