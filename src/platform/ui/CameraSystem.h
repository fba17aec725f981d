#pragma once
#include "platform/Camera.h"

#include <functional>

// Where windows get a camera: the machine's default camera, or the camera a
// test has installed.
namespace CameraSystem {
using Factory = std::function<Camera*(QObject* parent)>;
// A new camera owned by parent, switched off; never null. The machine's
// camera reports start() == false when there is no camera to switch on.
Camera* create(QObject* parent);
// Installs a factory; an empty one restores the machine's camera.
void install(Factory factory);
} // namespace CameraSystem
