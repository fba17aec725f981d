/*
 * Polls the active modal widget every 10 ms while `open` runs its modal loop, hands the first one
 * found to `inspect` and closes it.
 */
#include "support/ModalDialogs.h"

#include <QtTest>

namespace ModalDialogs {

bool whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect)
{
    QTimer poll;
    int tries = 0;
    bool seen = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // 200 tries at 10 ms each give up after about two seconds.
        if (!modal && ++tries < 200)
            return;
        poll.stop();
        if (!modal)
            return;
        seen = true;
        inspect(modal);
        if (modal->isVisible())
            modal->close();
    });
    poll.start(10);
    // The timer fires inside the modal loop that open starts; this call returns only once that
    // window has been closed.
    open();
    poll.stop();
    if (!seen)
        QTest::qFail("no modal window opened", __FILE__, __LINE__);
    return seen;
}

} // namespace ModalDialogs
