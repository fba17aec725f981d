#include "platform/Camera.h"

Camera::Camera(QObject* parent)
    : QObject(parent)
{
    static const int registered = qRegisterMetaType<CameraFrame>();
    Q_UNUSED(registered);
    // The hand-over: a queued connection carries each frame from the capture
    // thread to the thread this object lives on.
    connect(this, &Camera::frameCaptured, this, &Camera::deliver, Qt::QueuedConnection);
}

Camera::~Camera() = default;

void Camera::deliver(const CameraFrame& frame)
{
    // A frame that was on its way when the camera was switched off is not
    // shown: the picture stays at the last frame seen while it was on.
    if (isActive())
        emit frameArrived(frame);
}
