#pragma once

#include <QObject>

#include <functional>

class QLabel;

namespace platform {

// Paints a QLabel in place of its own painting (installed on labels of ours and on labels adopted
// from interface files alike), so that styled text, truncation and named colours work the same on
// both. The label itself stays in plain-text mode; nothing here reads markup.
class LabelPainter final : public QObject {
    Q_OBJECT
public:
    explicit LabelPainter(std::function<void(QLabel&)> paint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QLabel&)> paint_;
};

} // namespace platform
