// The report list's header: 64 pixels high, each column heading drawn as
// three centred lines on a grey, framed cell.
#pragma once

#include <QHeaderView>

namespace kd {

class ReportHeaderView : public QHeaderView {
    Q_OBJECT

  public:
    static constexpr int kHeight = 64;
    static constexpr int kLineTop = 2;
    static constexpr int kLineHeight = 20;

    explicit ReportHeaderView(QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace kd
