/*
 * Calls one of the SDL activity's Java methods by name with one int, and takes messages from the
 * activity the other way. InstallPlatformHostBridge hands HostActivity the bridge that makes the
 * outgoing calls. Incoming Java strings are copied to C++ strings and passed to
 * HostActivity::PostMessage. Builds for other platforms get an empty install function, so callers
 * need no platform check.
 */
#include "engine/backend/AndroidHostBridge.h"

#include "engine/platform/HostActivity.h"

#if defined(__ANDROID__)
#include "engine/core/Log.h"

#include <SDL2/SDL_system.h>
#include <jni.h>

namespace engine {
namespace {

class AndroidHostBridge final : public HostBridge
{
public:
    void Call(const std::string& method, int argument) override
    {
        auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
        auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
        if (!env || !activity)
            return;
        jclass cls = env->GetObjectClass(activity);
        // "(I)V" means one int in, nothing out. A failed lookup returns null and leaves a Java
        // exception pending, cleared below before more JNI work.
        jmethodID id = env->GetMethodID(cls, method.c_str(), "(I)V");
        if (id)
            env->CallVoidMethod(activity, id, static_cast<jint>(argument));
        // A host without the method, or one that throws, must not take the game down.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            Debug::LogWarning("The host has no method " + method);
        }
        env->DeleteLocalRef(cls);
        // SDL returns the activity as a new local reference, so it is released here too.
        env->DeleteLocalRef(activity);
    }
};

} // namespace

void InstallPlatformHostBridge() { HostActivity::SetBridge(std::make_unique<AndroidHostBridge>()); }

} // namespace engine

// The activity's way back into the game: a message to a named scene object.
extern "C" JNIEXPORT void JNICALL Java_org_streetfight_GameActivity_nativeSendMessage(JNIEnv* env, jclass,
                                                                                      jstring object,
                                                                                      jstring method,
                                                                                      jstring argument)
{
    auto text = [env](jstring s) {
        // A null Java string becomes an empty one.
        const char* c = s ? env->GetStringUTFChars(s, nullptr) : nullptr;
        std::string out = c ? c : "";
        if (c)
            env->ReleaseStringUTFChars(s, c);
        return out;
    };
    engine::HostActivity::PostMessage(text(object), text(method), text(argument));
}

#else

namespace engine {

void InstallPlatformHostBridge() {}

} // namespace engine

#endif
