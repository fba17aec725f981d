/*
 * A camera whose start succeeds only when it was built as present, counting every start and stop,
 * and an installer that makes CameraSystem create such cameras and keeps a weak pointer to each
 * one.
 */
#include "support/FakeCamera.h"

#include "platform/ui/CameraSystem.h"

#include <thread>

FakeCamera::FakeCamera(bool present, QObject* parent)
    : Camera(parent)
    , m_present(present)
{
}

bool FakeCamera::start()
{
    ++starts;
    // A start is counted even when no camera is present.
    if (!m_present)
        return false;
    m_active = true;
    return true;
}

void FakeCamera::stop()
{
    ++stops;
    m_active = false;
}

Qt::HANDLE FakeCamera::pushFromCaptureThread(const QImage& picture)
{
    Qt::HANDLE captureThread = nullptr;
    // Capturing captureThread by reference is sound only because join() returns before the local
    // goes away. The frame's conversion lambda runs later, on whichever thread converts it, and
    // records that thread.
    std::thread thread([this, picture, &captureThread] {
        captureThread = QThread::currentThreadId();
        emit frameCaptured(CameraFrame([this, picture] {
            conversionThreads.append(QThread::currentThreadId());
            return picture;
        }));
    });
    thread.join();
    return captureThread;
}

FakeCameraInstaller::FakeCameraInstaller(bool present)
{
    CameraSystem::install([this, present](QObject* parent) {
        auto* camera = new FakeCamera(present, parent);
        m_cameras.append(camera);
        return camera;
    });
}

FakeCameraInstaller::~FakeCameraInstaller()
{
    // An empty factory uninstalls the fake.
    CameraSystem::install({});
}
