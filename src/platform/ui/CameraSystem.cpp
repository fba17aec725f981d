/*
 * Hands out cameras from an installed factory, or else the machine's default camera through Qt
 * Multimedia. That camera builds its camera, capture session and video sink on the first start()
 * that finds a device, then reuses them; frames leave as CameraFrame objects that convert to
 * QImage only when asked.
 */
#include "platform/ui/CameraSystem.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// The default camera of the machine through Qt Multimedia. The video sink
// calls back on the capture thread; that call only wraps the frame (a shared
// reference, no copy of the pixels) and hands it over.
class SystemCamera final : public Camera {
public:
    explicit SystemCamera(QObject* parent)
        : Camera(parent)
    {
    }

    ~SystemCamera() override
    {
        // The sink is disconnected before deletion so a frame arriving during teardown cannot
        // reach this half-destroyed object.
        stop();
        if (m_sink)
            QObject::disconnect(m_sink, nullptr, this, nullptr);
        // The session goes first, as it refers to the camera and the sink.
        delete m_session;
        delete m_camera;
        delete m_sink;
    }

    bool start() override
    {
        if (m_camera && m_camera->isActive())
            return true;
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull())
            return false;
        if (!m_camera) {
            m_camera = new QCamera(device);
            m_session = new QMediaCaptureSession;
            m_sink = new QVideoSink;
            m_session->setCamera(m_camera);
            m_session->setVideoSink(m_sink);
            // Direct connection: the lambda runs on the thread that delivers the frame, and the
            // frame is captured by value so it outlives the call.
            connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
                emit frameCaptured(CameraFrame([frame]() { return frame.toImage(); }));
            }, Qt::DirectConnection);
            connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error) {
                if (error != QCamera::NoError) {
                    stop();
                    emit failed();
                }
            });
        }
        // Set before the camera runs, so isActive() reports the request, not the device's state.
        m_active = true;
        m_camera->start();
        return true;
    }

    void stop() override
    {
        m_active = false;
        if (m_camera)
            m_camera->stop();
    }

    bool isActive() const override { return m_active; }

private:
    QCamera* m_camera = nullptr;
    QMediaCaptureSession* m_session = nullptr;
    QVideoSink* m_sink = nullptr;
    bool m_active = false;
};

CameraSystem::Factory& installed()
{
    static CameraSystem::Factory factory;
    return factory;
}

} // namespace

namespace CameraSystem {

Camera* create(QObject* parent)
{
    if (installed())
        return installed()(parent);
    return new SystemCamera(parent);
}

void install(Factory factory)
{
    installed() = std::move(factory);
}

} // namespace CameraSystem
