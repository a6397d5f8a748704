#pragma once
// On Android: calls the activity's public method by name with one int,
// through JNI on the activity SDL runs in. Elsewhere: nothing to install.

namespace engine {

// Installs the Android bridge when built for Android; does nothing otherwise.
void InstallPlatformHostBridge();

} // namespace engine
