# The JDK: its JNI headers are part of the engine's host interface; its Java VM library and javac
# are needed only by the tests that run a real VM. Without JAVA_HOME the JDK is the one whose
# javac is on the PATH.
#
# Sets JNI_INCLUDE_DIRS, and PROJECT_JNI_TESTS with JNI_LIBRARIES when the VM tests can be built.

if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    find_program(PROJECT_JAVAC_ON_PATH javac)
    if(PROJECT_JAVAC_ON_PATH)
        file(REAL_PATH "${PROJECT_JAVAC_ON_PATH}" javac_path)
        cmake_path(GET javac_path PARENT_PATH javac_bin)
        cmake_path(GET javac_bin PARENT_PATH javac_home)
        set(JAVA_HOME "${javac_home}" CACHE PATH "The JDK the build uses")
        message(STATUS "JDK from javac on the PATH: ${JAVA_HOME}")
    endif()
endif()

find_package(JNI COMPONENTS JVM)
if(NOT JAVA_INCLUDE_PATH OR NOT JAVA_INCLUDE_PATH2)
    message(FATAL_ERROR "No JDK found: the engine's host interface needs jni.h. Install one "
                        "(scripts/setup does) or pass -DJAVA_HOME=<jdk folder>.")
endif()
set(JNI_INCLUDE_DIRS ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})

find_package(Java 11 COMPONENTS Development)
if(JAVA_JVM_LIBRARY AND Java_FOUND)
    set(PROJECT_JNI_TESTS ON)
    set(JNI_LIBRARIES ${JAVA_JVM_LIBRARY})
else()
    set(PROJECT_JNI_TESTS OFF)
    message(STATUS "No Java VM library or no javac 11+: building without the tests that run a real "
                   "Java VM (test-host-jni, test-app-jni)")
endif()
