#pragma once

#include <QEvent>
#include <QObject>

// Notes the first paint of the widgets it filters: how the benchmarks see a popup's first frame.
class PaintWatcher final : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};
