#pragma once

#include <QLabel>

namespace rastrel {

// A label of plain text that changes at every click, as the character's boxes and the status
// bar's fields do. It draws what QLabel draws, its ground, its frame and its text, with one
// painter: QLabel fills its ground with a painter of its own, and draws the frame at every
// repaint, though a new text repaints only what lies inside it.
class ChangingLabel : public QLabel {
public:
    explicit ChangingLabel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rastrel
