#pragma once
// Driving the modal windows a window under test opens: the test schedules
// what to do with the next modal window, then runs the action that opens it.
// A window that never opens fails the test instead of hanging it.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace ModalDialogs {

// Runs `work` on the next modal window of type T (any window for QWidget) as
// soon as it is shown. Nothing runs once the returned script is gone.
template <class T = QWidget>
std::unique_ptr<QTimer> onNext(std::function<void(T*)> work)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer* raw = timer.get();
    QObject::connect(raw, &QTimer::timeout, raw, [raw, work] {
        if (T* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            raw->stop();
            work(modal);
        }
    });
    timer->start();
    return timer;
}

// Runs `open`, which opens a modal window; `inspect` sees that window, which
// is then closed if it is still shown. Fails the test (and returns false)
// when no window opens within two seconds of `open` starting.
bool whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect);

} // namespace ModalDialogs

using ModalDialogs::whileModal;
