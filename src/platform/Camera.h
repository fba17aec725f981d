#pragma once
#include <QImage>
#include <QMetaType>
#include <QObject>
#include <functional>
// Windows get their camera from CameraSystem::create() (platform/ui/CameraSystem.h).

// One frame as the capture thread hands it over. Turning it into a picture is
// the costly part and is left to the receiver, on the user-interface thread.
class CameraFrame {
public:
    CameraFrame() = default;
    explicit CameraFrame(std::function<QImage()> convert)
        : m_convert(std::move(convert))
    {
    }
    QImage toImage() const { return m_convert ? m_convert() : QImage(); }
    bool isNull() const { return !m_convert; }

private:
    std::function<QImage()> m_convert;
};
Q_DECLARE_METATYPE(CameraFrame)

// The machine's camera behind a seam, so that the webcam window can be driven
// by a test camera. A camera lives on the user-interface thread; its frames
// come from a capture thread, which does nothing but hand each one over:
// frameCaptured() is connected to this object through the event queue, and
// frameArrived() is emitted on the user-interface thread.
class Camera : public QObject {
    Q_OBJECT
public:
    explicit Camera(QObject* parent = nullptr);
    ~Camera() override;

    // Switches the camera on. False when the machine has no camera.
    virtual bool start() = 0;
    // Switches it off. Frames already on their way are dropped.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    // On the user-interface thread, for each frame, while the camera is on.
    void frameArrived(const CameraFrame& frame);
    // The camera failed while running (unplugged, taken by another program).
    void failed();

    // Emitted by implementations on the capture thread; nothing else happens there.
    void frameCaptured(const CameraFrame& frame);

private:
    void deliver(const CameraFrame& frame);
};
