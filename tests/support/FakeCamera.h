#pragma once
// A test camera for the webcam window. It is installed as the machine's camera
// for the life of the object; each window that asks for a camera gets a
// FakeCamera, and the test pushes frames into it from a thread of its own, as
// a real capture thread would.
#include "platform/Camera.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QThread>

class FakeCamera final : public Camera {
    Q_OBJECT
public:
    explicit FakeCamera(bool present, QObject* parent = nullptr);

    bool start() override;
    void stop() override;
    bool isActive() const override { return m_active; }

    // Hands a frame over from a separate thread and waits until that thread
    // has finished (the frame is then queued for the user-interface thread).
    // Returns the id of the thread that handed it over.
    Qt::HANDLE pushFromCaptureThread(const QImage& picture);

    int starts = 0;
    int stops = 0;
    // Threads on which frames were converted into pictures.
    QList<Qt::HANDLE> conversionThreads;

private:
    bool m_present;
    bool m_active = false;
};

// Installs the factory; cameras() are those created while it lived.
class FakeCameraInstaller {
public:
    explicit FakeCameraInstaller(bool present = true);
    ~FakeCameraInstaller();
    FakeCamera* last() const { return m_cameras.isEmpty() ? nullptr : m_cameras.last().data(); }
    int created() const { return int(m_cameras.size()); }

private:
    QList<QPointer<FakeCamera>> m_cameras;
};
