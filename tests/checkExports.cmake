# Checks that a shared library exports exactly the call-ins declared in CALL_INS and JNI_OnLoad.
# Run with -DNM=<nm> -DLIBRARY=<library> -DCALL_INS=<header> -P checkExports.cmake.

file(READ "${CALL_INS}" header)
string(REGEX MATCHALL "Java_at_qor_pimvale3Plus_SuperAppActivity_[A-Za-z0-9]+" expected "${header}")
list(APPEND expected JNI_OnLoad)
list(REMOVE_DUPLICATES expected)
list(SORT expected)
list(LENGTH expected expectedCount)
if(expectedCount LESS 2)
    message(FATAL_ERROR "no call-ins found in ${CALL_INS}")
endif()

execute_process(COMMAND "${NM}" --dynamic --defined-only --format=posix "${LIBRARY}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(exported "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+) ")
        list(APPEND exported "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(REMOVE_DUPLICATES exported)
list(SORT exported)

set(extra ${exported})
list(REMOVE_ITEM extra ${expected})
set(missing ${expected})
if(exported)
    list(REMOVE_ITEM missing ${exported})
endif()
list(LENGTH exported exportedCount)
if(extra OR missing)
    list(LENGTH extra extraCount)
    list(SUBLIST extra 0 20 someExtra)
    message(FATAL_ERROR "${LIBRARY} exports ${exportedCount} symbols.\n"
                        "Missing: ${missing}\n"
                        "${extraCount} not meant for the host, for instance: ${someExtra}")
endif()
message(STATUS "${LIBRARY} exports its call-ins and JNI_OnLoad only (${exportedCount} symbols)")
