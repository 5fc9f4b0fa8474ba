#pragma once

// Starting the test programs' Java VM: a small, interpreted VM with JNI checks on and the host
// stand-in on the class path. Header only: just the programs that link the VM include it.

#include <jni.h>

#include <iterator>
#include <string>

namespace testing_support {

/// Creates the process's Java VM with `classPath`; `printHook`, when given, sees everything the VM
/// prints. False when the VM could not be made (`vm` and `env` stay null).
inline bool createTestJavaVm(const std::string& classPath, JavaVM*& vm, JNIEnv*& env,
                             void* printHook = nullptr) {
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {
        {classPathOption.data(), nullptr},       {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xint"), nullptr},   {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr}, {const_cast<char*>("vfprintf"), printHook},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options) - (printHook == nullptr ? 1 : 0));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    vm = nullptr;
    env = nullptr;
    return JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) == JNI_OK;
}

}  // namespace testing_support
