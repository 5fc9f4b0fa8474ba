// What the host activity's loading of the library runs first.
#include <engine/Host.h>

#include <jni.h>

/// Hands the host's virtual machine to the engine, so that host calls go through it.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) {
    (void)reserved;
    return engine::hostJniOnLoad(vm);
}
