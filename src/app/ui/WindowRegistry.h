#pragma once
#include <QWidget>

// The long-lived windows (login, launcher, change password and the three cards),
// one shared instance each, reachable by class name. Dialogs hand results back
// by writing into these windows' controls (found by object name).
namespace WindowRegistry {
void add(QWidget* window);           // keyed by its class name
void remove(QWidget* window);
QWidget* find(const char* className); // e.g. "TfrmInterventi"; nullptr when none

template <class T>
T* get()
{
    return qobject_cast<T*>(find(T::staticMetaObject.className()));
}
} // namespace WindowRegistry
