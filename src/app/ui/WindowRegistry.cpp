/*
 * A process-wide map from class name to a guarded pointer: adding a second window of one class
 * replaces the first, and a destroyed window reads back as nullptr.
 */
#include "app/ui/WindowRegistry.h"

#include <QHash>
#include <QPointer>

namespace {
QHash<QByteArray, QPointer<QWidget>>& windows()
{
    static QHash<QByteArray, QPointer<QWidget>> map;
    return map;
}
} // namespace

namespace WindowRegistry {

void add(QWidget* window)
{
    windows().insert(QByteArray(window->metaObject()->className()), window);
}

void remove(QWidget* window)
{
    auto& map = windows();
    // Besides the given window, entries whose window is already destroyed are dropped too.
    for (auto it = map.begin(); it != map.end();) {
        if (it.value() == window || it.value().isNull())
            it = map.erase(it);
        else
            ++it;
    }
}

QWidget* find(const char* className)
{
    return windows().value(QByteArray(className)).data();
}

} // namespace WindowRegistry
