/*
 * Exercises a persistent key/value settings store end to end: typed writes and reads, the file on
 * disk, recovery from damage, interrupted saves and concurrent use. Many tests share one path:
 * load a file in a temporary folder, set values, flush or close, then load the same path into a
 * second store, so that what is compared came from disk and not from memory. Log capture runs
 * alongside to check that damage is reported and that normal starts stay quiet. Kills, power cuts
 * and held syncs are produced through hooks on the store, and one test kills a real child process.
 * The last two tests use the process-wide shared store and set up fresh engine state first.
 */
#include <engine/SettingsStore.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Fixtures.h"
#include "support/FreshEngineState.h"
#include "support/TempDir.h"
#include "support/TestSupport.h"

namespace {

using Store = engine::SettingsStore;
using Value = std::variant<bool, int, float, double, std::string>;
using testing_support::LogCapture;
using testing_support::TempDir;

// The type held by the variant picks the setter. Since there is one overload for each alternative,
// an int cannot slip into the float setter or a float into the double one.
void write(Store& store, const std::string& key, const Value& value) {
    struct Visitor {
        Store& store;
        const std::string& key;
        void operator()(bool v) const { store.setBool(key, v); }
        void operator()(int v) const { store.setInt(key, v); }
        void operator()(float v) const { store.setFloat(key, v); }
        void operator()(double v) const { store.setDouble(key, v); }
        void operator()(const std::string& v) const { store.setString(key, v); }
    };
    std::visit(Visitor{store, key}, value);
}

/// Reads `key` back as the type of `expected` and compares bit for bit (so -0.0 is not 0.0).
void expectStored(const Store& store, const std::string& key, const Value& expected) {
    struct Visitor {
        const Store& store;
        const std::string& key;
        // The fallback is the opposite of the expected value, so a read that falls back fails the
        // check instead of passing by luck.
        void operator()(bool v) const { EXPECT_EQ(store.getBool(key, !v), v); }
        // Flipping the lowest bit gives a fallback that differs from v and cannot overflow:
        // INT_MAX becomes INT_MAX - 1 and INT_MIN becomes INT_MIN + 1, where adding one to INT_MAX
        // would be undefined.
        void operator()(int v) const { EXPECT_EQ(store.getInt(key, v ^ 1), v); }
        void operator()(float v) const {
            const float got = store.getFloat(key, 12345.0f);
            EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << got << " vs " << v;
        }
        void operator()(double v) const {
            const double got = store.getDouble(key, 12345.0);
            EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << got << " vs " << v;
        }
        void operator()(const std::string& v) const { EXPECT_EQ(store.getString(key, "<fallback>"), v); }
    };
    // Checked separately, because a getter alone cannot tell a stored value from a fallback that
    // happens to match.
    EXPECT_TRUE(store.hasKey(key));
    std::visit(Visitor{store, key}, expected);
}

/// Every key with its text form, for comparing whole stores.
std::map<std::string, std::string> contents(const Store& store) {
    // A sorted map makes the comparison independent of the order in which keys() lists them. Types
    // are flattened to text, so an int 120 and a string "120" count as equal here.
    std::map<std::string, std::string> out;
    for (const std::string& key : store.keys()) out[key] = store.getString(key);
    return out;
}

bool exists(const std::string& path) {
    // The error_code overload reports trouble through its argument instead of throwing, so a path
    // that cannot be examined counts as absent.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

TEST(SettingsStore, EveryTypeAndAnyTextRoundTripsThroughTheFile) {
    using namespace std::string_literals;
    // Text values carry the s suffix so that the variant holds a std::string; under older variant
    // rules a plain literal could turn into a bool through its pointer. The suffix also keeps the
    // bytes after an embedded NUL, which a plain char pointer would cut off.
    const struct {
        std::string key;
        Value value;
    } rows[] = {
        {"Sound", true},
        {"Lite", false},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"tileSize", 27},
        {"xCheckPointPlayer", 1234.5678f},
        {"tenth", 0.1f},
        {"negativeZero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"IAP6PriceDouble", 6.99},
        {"doubleTenth", 0.1},
        {"bigDouble", 1e300},
        {"", "the empty key"s},
        {"empty", ""s},
        {"quotes \"and\" 'ticks'", "say \"hi\"\\"s},
        {"multi\nline\r\nkey", "line one\nline two\r\n"s},
        {"Ümlaut ключ 鍵", "€ ü 🎮"s},
        {"nul\0inside"s, "a\0b\0"s},
        {"not utf-8 \xff\xfe", "\xc3\x28 \xa0\xa1"s},
        {"looks like a record", "s 3 4\nabc\nend 0 00000000\n"s},
        {"end 1 00000000", "trailer-like key"s},
        {"long", std::string(100000, 'x') + "end"},
    };
    TempDir dir;
    const std::string path = dir.file("settings.store");
    {
        // The writing store lives in its own scope, so it is gone before the file is read back.
        Store store;
        ASSERT_TRUE(store.load(path));
        for (const auto& row : rows) write(store, row.key, row.value);
        ASSERT_TRUE(store.flush());
    }
    LogCapture log;
    Store reread;
    ASSERT_TRUE(reread.load(path));
    EXPECT_TRUE(log.lines().empty());
    // The keys in the table are all different, so the count shows an extra key that the lookups
    // below would miss.
    EXPECT_EQ(reread.keys().size(), std::size(rows));
    for (const auto& row : rows) {
        // PrintToString escapes line breaks and unprintable bytes, which keeps the trace readable
        // for the odd keys.
        SCOPED_TRACE(testing::PrintToString(row.key));
        expectStored(reread, row.key, row.value);
    }
}

TEST(SettingsStore, ValuesReadAcrossTypes) {
    // nullopt: that read cannot make sense of the value and gives the caller's fallback.
    const struct {
        const char* name;
        Value written;
        // Truth comes from the value itself and not from its int form: -0.5 reads as int 0 but as
        // bool true.
        std::optional<bool> asBool;
        // Fractions are cut toward zero, so 2.75 gives 2 and -0.5 gives 0. A number outside the
        // int range, such as 1e300, gives the fallback and is not clamped.
        std::optional<int> asInt;
        std::optional<float> asFloat;
        // A stored float widens exactly, so 0.1f reads as the double nearest to that float, about
        // 0.100000001, and not as 0.1. Its text form is still the short "0.1".
        std::optional<double> asDouble;
        std::string asString;
    } rows[] = {
        {"int one", 1, true, 1, 1.0f, 1.0, "1"},
        {"int tile size", 27, true, 27, 27.0f, 27.0, "27"},
        {"int zero", 0, false, 0, 0.0f, 0.0, "0"},
        {"int negative", -5, true, -5, -5.0f, -5.0, "-5"},
        {"bool true", true, true, 1, 1.0f, 1.0, "true"},
        {"bool false", false, false, 0, 0.0f, 0.0, "false"},
        {"float", 2.75f, true, 2, 2.75f, 2.75, "2.75"},
        {"float truncates toward zero", -0.5f, true, 0, -0.5f, -0.5, "-0.5"},
        {"float tenth", 0.1f, true, 0, 0.1f, static_cast<double>(0.1f), "0.1"},
        {"double", 6.99, true, 6, 6.99f, 6.99, "6.99"},
        {"double beyond float and int", 1e300, true, std::nullopt, std::nullopt, 1e300, "1e+300"},
        {"double zero", 0.0, false, 0, 0.0f, 0.0, "0"},
        {"string one", std::string("1"), true, 1, 1.0f, 1.0, "1"},
        {"string true", std::string("true"), true, 1, 1.0f, 1.0, "true"},
        {"string FALSE", std::string("FALSE"), false, 0, 0.0f, 0.0, "FALSE"},
        {"string padded", std::string(" 42\n"), true, 42, 42.0f, 42.0, " 42\n"},
        {"string plus sign", std::string("+3"), true, 3, 3.0f, 3.0, "+3"},
        {"string decimal", std::string("2.5"), true, 2, 2.5f, 2.5, "2.5"},
        {"string tenth", std::string("0.1"), true, 0, 0.1f, 0.1, "0.1"},
        {"string int limit", std::string("2147483647"), true, INT_MAX, 2147483647.0f, 2147483647.0,
         "2147483647"},
        {"string past int", std::string("99999999999"), true, std::nullopt, 99999999999.0f, 99999999999.0,
         "99999999999"},
        {"string word", std::string("abc"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, "abc"},
        {"string number then junk", std::string("12abc"), std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, "12abc"},
        {"string empty", std::string(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
    };
    // None of the three fallbacks appears as an expected value in the table, so a fallback cannot
    // be mistaken for a successful conversion.
    constexpr int kIntFallback = -777;
    constexpr float kFloatFallback = -7.5f;
    constexpr double kDoubleFallback = -8.25;
    TempDir dir;
    const std::string path = dir.file("settings.store");
    // Runs the same table against the store that was written and against the reloaded one, so a
    // value whose type changed in the file would show up as a different conversion.
    const auto checkAll = [&](const Store& store, const char* when) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", " + when);
            // A bool has no spare value to mark a fallback, so it is read with both. For "abc" the
            // two reads must give true and then false; for a readable value both must agree.
            EXPECT_EQ(store.getBool(row.name, true), row.asBool.value_or(true));
            EXPECT_EQ(store.getBool(row.name, false), row.asBool.value_or(false));
            EXPECT_EQ(store.getInt(row.name, kIntFallback), row.asInt.value_or(kIntFallback));
            EXPECT_EQ(store.getFloat(row.name, kFloatFallback), row.asFloat.value_or(kFloatFallback));
            EXPECT_EQ(store.getDouble(row.name, kDoubleFallback), row.asDouble.value_or(kDoubleFallback));
            EXPECT_EQ(store.getString(row.name, "<fallback>"), row.asString);
        }
    };
    Store store;
    ASSERT_TRUE(store.load(path));
    // The row name doubles as the key, so two rows with one name would overwrite each other.
    for (const auto& row : rows) write(store, row.name, row.written);
    checkAll(store, "in memory");
    ASSERT_TRUE(store.flush());
    Store reread;
    ASSERT_TRUE(reread.load(path));
    checkAll(reread, "after reload");
}

TEST(SettingsStore, MissingKeysGiveThePlainFallbacks) {
    Store store;
    EXPECT_FALSE(store.getBool("nope"));
    EXPECT_EQ(store.getInt("nope"), 0);
    EXPECT_EQ(store.getFloat("nope"), 0.0f);
    EXPECT_EQ(store.getDouble("nope"), 0.0);
    EXPECT_EQ(store.getString("nope"), "");
    EXPECT_EQ(store.getInt("nope", 5), 5);
    EXPECT_EQ(store.getString("nope", "ENG"), "ENG");
    EXPECT_FALSE(store.hasKey("nope"));
}

// The log is limited by key and not by read or by type: three failed reads of "hearts", two as int
// and one as float, leave one line, while "coins" still gets its own.
TEST(SettingsStore, UnreadableValueIsLoggedOncePerKey) {
    Store store;
    store.setString("hearts", "lots");
    store.setString("coins", "many");
    LogCapture log;
    EXPECT_EQ(store.getInt("hearts", 5), 5);
    EXPECT_EQ(store.getInt("hearts", 5), 5);
    EXPECT_EQ(store.getFloat("hearts", 1.5f), 1.5f);
    EXPECT_EQ(store.getInt("coins", 0), 0);
    EXPECT_EQ(log.count("\"hearts\""), 1);
    EXPECT_EQ(log.count("\"coins\""), 1);
    // The logged line names the fallback that was handed out, here the 5 from the first read of
    // "hearts".
    EXPECT_TRUE(log.contains("using 5"));
}

TEST(SettingsStore, WritesRemovalsAndDestructionReachTheFile) {
    TempDir dir;
    // The file lies two folders down, and the test does not create those folders itself.
    const std::string path = dir.file("nested/folder/settings.store");
    {
        Store store;
        ASSERT_TRUE(store.load(path));
        store.setInt("coins", 120);
        store.setString("gone", "soon");
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.isDirty());
        store.setInt("coins", 120);  // the same value: nothing new to save
        EXPECT_FALSE(store.isDirty());
        // A removal and a new key are both left pending, so the save at close has to carry
        // deletions as well as writes.
        store.removeKey("gone");
        store.setInt("hearts", 2);
        EXPECT_TRUE(store.isDirty());
    }  // no flush: closing must not lose the writes
    Store reread;
    ASSERT_TRUE(reread.load(path));
    // Comparing the whole map also proves that "gone" did not survive in the file.
    EXPECT_EQ(contents(reread), (std::map<std::string, std::string>{{"coins", "120"}, {"hearts", "2"}}));
}

TEST(SettingsStore, MissingFileStartsEmptyQuietlyAndIsCreatedOnFlush) {
    TempDir dir;
    const std::string path = dir.file("settings.store");
    LogCapture log;
    Store store;
    EXPECT_TRUE(store.load(path));
    EXPECT_TRUE(store.keys().empty());
    EXPECT_TRUE(log.lines().empty());
    // Flushing a clean store succeeds without touching the disk.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(exists(path)) << "nothing was written, so nothing to save";
    store.setBool("realStart", true);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(exists(path));
}

TEST(SettingsStore, FailedFlushKeepsTheWritesPending) {
    TempDir dir;
    // A regular file takes the place of the parent folder, so nothing can be created beneath it.
    // Loading still succeeds, as there is no settings file to read, and the problem surfaces at
    // the flush.
    dir.write("blocker", "a file where the store's folder should be");
    Store store;
    ASSERT_TRUE(store.load(dir.file("blocker/settings.store")));
    store.setInt("coins", 3);
    LogCapture log;
    EXPECT_FALSE(store.flush());
    // The dirty flag must survive a failed flush, since it is what lets a later flush or the close
    // try again.
    EXPECT_TRUE(store.isDirty());
    EXPECT_TRUE(log.contains("cannot"));
    EXPECT_EQ(store.getInt("coins"), 3);
}

TEST(SettingsStore, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    const std::string path = dir.file("settings.store");
    {
        Store good;
        ASSERT_TRUE(good.load(path));
        good.setInt("coins", 120);
        good.setString("Language", "GER");
        good.setFloat("x", 2.5f);
        ASSERT_TRUE(good.flush());
    }
    const std::string valid = dir.read("settings.store");
    ASSERT_FALSE(valid.empty());
    std::string flipped = valid;
    flipped[flipped.find("120")] = '9';  // still a well-formed record: only the checksum notices
    std::string recounted = valid;
    // The file holds three records, so an end line that claims two must be rejected even though
    // the records themselves are intact.
    recounted.replace(recounted.find("end 3"), 5, "end 2");
    // The handwritten rows follow the record layout: a type letter, the key length and the value
    // length on one line, then key and value bytes run together. In "i 5 3" followed by
    // "coinsabc", five bytes give the key "coins" and three give "abc", which is no int. The
    // largest length is 2^64 - 1: added to a position p in 64 bits it wraps to p - 1, so a bounds
    // check made by plain addition would take it for being in range.
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"empty file", ""},
        {"not ours", "{\"coins\": 120}"},
        {"cut in half", valid.substr(0, valid.size() / 2)},
        {"cut before the end line", valid.substr(0, valid.find("end "))},
        {"last byte missing", valid.substr(0, valid.size() - 1)},
        {"byte changed", flipped},
        {"count changed", recounted},
        {"junk after the end", valid + "x"},
        {"bad int text", "engine-settings 1\ni 5 3\ncoinsabc\nend 1 00000000\n"},
        {"length past the end", "engine-settings 1\ns 5 999\ncoins1\nend 1 00000000\n"},
        {"length past 64 bits", "engine-settings 1\ns 99999999999999999999999 1\ncoins1\nend 1 00000000\n"},
        {"largest length",
         "engine-settings 1\ns 18446744073709551615 18446744073709551615\nc\nend 1 00000000\n"},
        {"unknown type letter", "engine-settings 1\nq 5 1\ncoins1\nend 1 00000000\n"},
        {"count past 64 bits", "engine-settings 1\nend 99999999999999999999999 00000000\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A folder of its own for each row keeps the number 1 free, so the set-aside name can be
        // predicted.
        TempDir caseDir;
        const std::string casePath = caseDir.write("settings.store", row.bytes);
        LogCapture log;
        Store store;
        EXPECT_FALSE(store.load(casePath));
        EXPECT_TRUE(store.keys().empty());
        EXPECT_EQ(log.count("damaged"), 1);
        // The damaged file is moved and not copied: its old path is empty, and its bytes are found
        // unchanged under the new name.
        EXPECT_FALSE(exists(casePath));
        EXPECT_EQ(caseDir.read("settings.store.damaged-1"), row.bytes);
    }
}

TEST(SettingsStore, SetAsideNeverReplacesAnEarlierDamagedFile) {
    TempDir dir;
    const std::string path = dir.file("settings.store");
    dir.write("settings.store", "first damage");
    {
        Store store;
        EXPECT_FALSE(store.load(path));
        // A load that returned false still leaves the store tied to its path, so this write is
        // saved when the store closes.
        store.setInt("coins", 5);  // the game writes its defaults
    }
    {
        Store defaults;
        EXPECT_TRUE(defaults.load(path));
        EXPECT_EQ(defaults.getInt("coins"), 5);
    }
    dir.write("settings.store", "second damage");
    // With a file at number 1 and a folder at number 2, the next free number is 3. A name taken by
    // something other than a file must be skipped too.
    std::filesystem::create_directory(dir.file("settings.store.damaged-2"));  // taken by something else
    LogCapture log;
    Store store;
    EXPECT_FALSE(store.load(path));
    EXPECT_EQ(dir.read("settings.store.damaged-1"), "first damage");
    EXPECT_EQ(dir.read("settings.store.damaged-3"), "second damage");
    EXPECT_TRUE(log.contains("settings.store.damaged-3"));
}

/// What a path holds, for telling whether the store moved or replaced it.
std::string describe(const std::string& path) {
    // lstat looks at the link itself and not at its target, so a link that was replaced by a
    // regular file gives a different description.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "nothing";
    if (S_ISLNK(info.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
    if (S_ISFIFO(info.st_mode)) return "pipe";
    if (S_ISDIR(info.st_mode)) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to make two descriptions
        // comparable.
        std::sort(names.begin(), names.end());
        std::string out = "folder of";
        for (const std::string& name : names) out += " " + name;
        return out;
    }
    // Size is enough here and needs no read access, so a file with mode 0 can be described as
    // well.
    return "file of " + std::to_string(info.st_size) + " bytes";
}

TEST(SettingsStore, WhatIsNotARegularFileIsLeftAloneAndTheStoreKeepsToMemory) {
    const struct {
        const char* name;
        // Puts the unusable thing at the path and returns whether that worked. The pipe has no
        // writer, so a plain blocking open for reading would hang the test instead of failing it.
        std::function<bool(const std::string&)> make;
        // Root is not held back by permission bits, so a row with this flag is skipped when the
        // tests run as root.
        bool rootReadsIt = false;
    } rows[] = {
        {"folder",
         [](const std::string& path) {
             std::filesystem::create_directory(path);
             return testing_support::writeFile(path + "/keep.txt", "mine");
         }},
        {"device", [](const std::string& path) { return ::symlink("/dev/null", path.c_str()) == 0; }},
        {"pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
        {"link that cannot be followed",
         [](const std::string& path) { return ::symlink(path.c_str(), path.c_str()) == 0; }},
        {"file without read permission",
         [](const std::string& path) {
             return testing_support::writeFile(path, "engine-settings 1\nend 0 00000000\n") &&
                    ::chmod(path.c_str(), 0) == 0;
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.rootReadsIt && ::geteuid() == 0) continue;
        TempDir dir;
        const std::string path = dir.file("settings.store");
        ASSERT_TRUE(row.make(path));
        const std::string before = describe(path);
        // The parent folder is recorded too, because a leftover temporary, backup or set-aside
        // file would appear there while the path itself looked unchanged.
        const std::string folderBefore = describe(dir.path());
        {
            LogCapture log;
            Store store;
            EXPECT_FALSE(store.load(path));
            // Such a path is refused without being called damaged, since that report goes with
            // moving the file aside.
            EXPECT_EQ(log.count("cannot be the settings file"), 1);
            EXPECT_FALSE(log.contains("damaged"));
            store.setInt("coins", 5);
            EXPECT_EQ(store.getInt("coins"), 5);
            EXPECT_FALSE(store.flush());
            EXPECT_EQ(store.path(), path);
        }  // nor does closing write to it
        EXPECT_EQ(describe(path), before);
        EXPECT_EQ(describe(dir.path()), folderBefore);

        Store usable;  // a good file later is used as ever
        ASSERT_TRUE(usable.load(dir.file("other.store")));
        usable.setInt("coins", 6);
        EXPECT_TRUE(usable.flush());
    }
}

TEST(SettingsStore, LargeStoreIsKeptWhole) {
    TempDir dir;
    const std::string path = dir.file("settings.store");
    // This is 65 MiB, or 68157440 bytes, in a single value.
    const std::string big(std::size_t{65} << 20, 'x');  // past any size a store was ever refused at
    {
        Store store;
        ASSERT_TRUE(store.load(path));
        store.setInt("coins", 120);
        store.setString("huge", big);
        ASSERT_TRUE(store.flush());
    }
    LogCapture log;
    Store reread;
    EXPECT_TRUE(reread.load(path));
    EXPECT_EQ(reread.getInt("coins"), 120);
    // Only the lengths are compared, so a failure does not print 65 MiB of text.
    EXPECT_EQ(reread.getString("huge").size(), big.size());
    EXPECT_FALSE(log.contains("damaged"));
    EXPECT_FALSE(exists(path + ".damaged-1"));
}

TEST(SettingsStore, KilledProcessLeavesTheFileAsLastFlushed) {
    TempDir dir;
    const std::string path = dir.file("settings.store");
    Store store;
    ASSERT_TRUE(store.load(path));
    store.setInt("coins", 1);
    ASSERT_TRUE(store.flush());
    store.setInt("coins", 2);
    store.setInt("hearts", 3);
    // From here the store acts as a dead process: the flush is refused, and the pending coins 2
    // and hearts 3 are lost, as is the gems value set afterwards.
    store.simulateKillForTests();
    EXPECT_FALSE(store.flush());
    store.setInt("gems", 4);

    // Loading again ends the simulated kill on the same object. It must take its contents from the
    // file alone, so coins is back to the flushed 1.
    ASSERT_TRUE(store.load(path));  // the next process
    EXPECT_EQ(contents(store), (std::map<std::string, std::string>{{"coins", "1"}}));
    store.setInt("coins", 5);
    EXPECT_TRUE(store.flush());
    Store reread;
    ASSERT_TRUE(reread.load(path));
    EXPECT_EQ(reread.getInt("coins"), 5);
}

TEST(SettingsStore, AFlushIsInTheFileForTheNextProcessBeforeItsSyncHasRun) {
    TempDir dir;
    const std::string path = dir.file("settings.store");
    Store store;
    ASSERT_TRUE(store.load(path));
    store.holdSyncsForTests(true);  // a device that has not synced anything yet
    store.setInt("gems", 40);
    // A flush succeeds once the file is in place and does not wait for the sync, so a process that
    // dies now still leaves 40 for the next one.
    ASSERT_TRUE(store.flush());
    store.simulateKillForTests();

    Store next;
    ASSERT_TRUE(next.load(path));
    EXPECT_EQ(next.getInt("gems"), 40);
    EXPECT_FALSE(exists(path + ".bak")) << "nothing synced, so no copy yet";
}

TEST(SettingsStore, APowerCutBeforeASyncStartsFromTheLastSyncedCopy) {
    TempDir dir;
    const std::string path = dir.file("settings.store");
    Store store;
    ASSERT_TRUE(store.load(path));
    store.setInt("gems", 10);
    // Unlike a flush, this returns with the backup copy already made, so both files can be
    // compared at once.
    ASSERT_TRUE(store.sync());
    EXPECT_EQ(dir.read("settings.store.bak"), dir.read("settings.store"));

    // Flushed but not yet synced: the copy keeps the synced file, not this one.
    store.holdSyncsForTests(true);
    store.setInt("gems", 25);
    ASSERT_TRUE(store.flush());
    // The backup is an ordinary store file and can be loaded by its own path. It still says 10
    // while the main file already says 25.
    Store synced;
    ASSERT_TRUE(synced.load(path + ".bak"));
    EXPECT_EQ(synced.getInt("gems"), 10);
    // Without the kill, this store could still write to the path when it closes, after the rows
    // below have put their own files there.
    store.simulateKillForTests();

    // What a power cut can leave of a file renamed into place before its bytes reached the device.
    const std::string cut = dir.read("settings.store").substr(0, 20);
    const struct {
        const char* name;
        // An empty optional restores the backup the store made, an empty string means no backup
        // file at all, and other text becomes the backup's bytes. The last row promises a two-byte
        // value for "gems" and ends before it, so that copy is unusable too.
        std::optional<std::string> copy;  // the copy's bytes; none: as the store left it
        int gems;                         // what the next start reads
    } rows[] = {
        {"a whole copy", std::nullopt, 10},
        {"no copy", std::string{}, 0},
        {"the copy cut too", std::string("engine-settings 1\ni 4 2\ngems"), 0},
    };
    const std::string copyBytes = dir.read("settings.store.bak");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A header line as spelled in the last row takes 18 bytes, so the 20 kept bytes end inside
        // the first record.
        dir.write("settings.store", cut);
        // Leftovers from the previous row must go: an old damaged-1 would push this set-aside to
        // damaged-2, and an old backup would spoil the row without a copy.
        std::filesystem::remove(path + ".damaged-1");
        std::filesystem::remove(path + ".bak");
        if (!row.copy) dir.write("settings.store.bak", copyBytes);
        if (row.copy && !row.copy->empty()) dir.write("settings.store.bak", *row.copy);
        LogCapture log;
        {
            Store next;
            // The result is false even when the backup supplied the values, so false means the
            // main file was bad and not that the store is empty.
            EXPECT_FALSE(next.load(path));
            EXPECT_EQ(log.count("damaged"), 1);
            EXPECT_EQ(dir.read("settings.store.damaged-1"), cut);
            EXPECT_EQ(next.getInt("gems"), row.gems);
        }
        // What the next start began from is whole at the path again.
        Store after;
        EXPECT_TRUE(after.load(path));
        EXPECT_EQ(after.getInt("gems"), row.gems);
    }
}

TEST(SettingsStore, FlushCutAtAnyByteLeavesTheOldStore) {
    TempDir dir;
    const std::string path = dir.file("settings.store");
    const auto writeOld = [](Store& store) {
        store.setInt("coins", 120);
        store.setString("ultGoldtoepfe", "1203");
        store.setBool("Sound", true);
        store.setString("dropped", "later");
    };
    // Changes a value to a shorter one, changes a string, adds a key and removes one, so old and
    // new contents cannot be confused.
    const auto writeNew = [](Store& store) {
        store.setInt("coins", 95);
        store.setString("ultGoldtoepfe", "1233");
        store.setDouble("IAP6PriceDouble", 6.99);
        store.removeKey("dropped");
    };
    // The size of the new file, from the same writes on a scratch store.
    std::size_t newSize = 0;
    std::map<std::string, std::string> oldContents;
    std::map<std::string, std::string> newContents;
    {
        Store scratch;
        ASSERT_TRUE(scratch.load(dir.file("scratch.store")));
        writeOld(scratch);
        oldContents = contents(scratch);
        writeNew(scratch);
        newContents = contents(scratch);
        ASSERT_TRUE(scratch.flush());
        newSize = dir.read("scratch.store").size();
    }
    ASSERT_GT(newSize, 0U);
    {
        Store store;
        ASSERT_TRUE(store.load(path));
        writeOld(store);
        ASSERT_TRUE(store.flush());
    }
    const std::string oldBytes = dir.read("settings.store");

    // The upper bound is included: with all bytes written the flush is still cut short, and the
    // old store must still be the one found at the path.
    for (std::size_t cut = 0; cut <= newSize; ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " of " + std::to_string(newSize) + " bytes");
        // The previous pass ended with the new contents in place, so the old file is put back
        // first.
        dir.write("settings.store", oldBytes);
        LogCapture log;
        {
            Store store;
            ASSERT_TRUE(store.load(path));
            writeNew(store);
            // The cut applies to one flush, which is why the save at close can succeed.
            store.cutNextFlushForTests(cut);
            EXPECT_FALSE(store.flush());

            Store afterCrash;
            // Since a start from the backup returns false, a true result with the old contents
            // shows that the main file itself was left whole. This store is never written to, so
            // it has nothing to save when it closes.
            EXPECT_TRUE(afterCrash.load(path));
            EXPECT_EQ(contents(afterCrash), oldContents);
        }  // the interrupted store is still dirty and saves itself at close
        EXPECT_FALSE(log.contains("damaged"));
        Store afterClose;
        ASSERT_TRUE(afterClose.load(path));
        EXPECT_EQ(contents(afterClose), newContents);
    }
}

constexpr std::size_t kPayloadBytes = 1024 * 1024;  // large enough that kills land mid-write

/// A child process rewrites the store over and over; each generation's values agree with each other.
[[noreturn]] void rewriteForever(const std::string& path) {
    Store store;
    store.load(path);
    // Continues from the generation found in the file, so numbers keep rising across restarts;
    // with no file the read gives 0 and the first generation is 1.
    for (int generation = store.getInt("generation") + 1;; ++generation) {
        store.setInt("generation", generation);
        // The letter follows the generation: 27 gives 27 % 26 = 1, so a payload of "b", with a
        // check value of 27 * 7 = 189. Mixing two generations would break one of these links.
        store.setString("payload", std::string(kPayloadBytes, static_cast<char>('a' + generation % 26)));
        store.setInt("check", generation * 7);
        store.flush();
    }
}

/// Size of a file in bytes, -1 when there is none.
long long fileSize(const std::string& path) {
    // Any error gives -1, so a file that vanishes between two polls is an ordinary answer and not
    // an exception.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

TEST(SettingsStore, KilledWhileFlushingLeavesTheOldOrTheNewStore) {
    using namespace std::chrono_literals;
    constexpr int kRounds = 6;
    constexpr auto kWaitLimit = 3s;
    // The payload alone has this size and the record around it adds more, so a smaller file cannot
    // be complete.
    const auto fullSize = static_cast<long long>(kPayloadBytes);
    TempDir dir;
    const std::string path = dir.file("settings.store");
    // Must match the temporary name the store uses, or the wait below would watch for a file that
    // never appears.
    const std::string temp = path + ".tmp";
    int lastGeneration = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns from this call, so it cannot go on to run the rest of the test
        // as a second copy.
        if (child == 0) rewriteForever(path);
        // Wait for a complete store, then kill the child as soon as a flush is under way: while
        // its temporary file exists, or while the store itself is short of a complete one.
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (fileSize(path) < fullSize && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100us);
        // Spins without sleeping, because the temporary file may exist for less time than a sleep
        // would take.
        while (fileSize(temp) < 0 && fileSize(path) >= fullSize &&
               std::chrono::steady_clock::now() < deadline) {
        }
        ::kill(child, SIGKILL);
        // The child is reaped before the file is read, so nothing can still be writing to it. The
        // status must show death by signal; a child that ended by itself would not have tested a
        // kill.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        Store store;
        EXPECT_TRUE(store.load(path));
        EXPECT_FALSE(log.contains("damaged"));
        const int generation = store.getInt("generation");
        // A finished flush may not be undone, so the generation cannot fall below the one seen in
        // the previous round, and it is at least 1 once a complete store exists.
        EXPECT_GE(generation, std::max(lastGeneration, 1));
        EXPECT_EQ(store.getInt("check"), generation * 7);
        const std::string payload = store.getString("payload");
        EXPECT_EQ(payload.size(), kPayloadBytes);
        // Looks for a single byte from another generation; npos means the whole payload is one
        // letter. For generation 30 that letter is "e", as 30 % 26 = 4.
        EXPECT_EQ(payload.find_first_not_of(static_cast<char>('a' + generation % 26)), std::string::npos);
        lastGeneration = generation;
    }
}

TEST(SettingsStore, SharedStoreIsOneObjectThatFollowsOpenAndClose) {
    testing_support::FreshEngineState fresh;
    Store& held = Store::shared();
    held.setInt("coins", 7);
    Store::close();
    // Closing empties the object and clears its path but does not replace it, so references taken
    // earlier stay valid.
    EXPECT_EQ(&Store::shared(), &held);
    EXPECT_TRUE(held.path().empty());
    EXPECT_EQ(held.getInt("coins"), 0);

    EXPECT_EQ(&Store::open(fresh.settingsPath()), &held);
    // The 7 was set before the close without a flush, so closing must have saved it to this path.
    EXPECT_EQ(held.getInt("coins"), 7);
    EXPECT_EQ(held.path(), fresh.settingsPath());

    Store::close();
    // A closed store takes writes in memory but has no file to save them to. Opening discards
    // them, which is why 7 and not 99 is read below.
    held.setInt("coins", 99);
    LogCapture log;
    EXPECT_FALSE(held.flush());
    EXPECT_TRUE(log.contains("no file"));
    Store::open(fresh.settingsPath());
    EXPECT_EQ(held.getInt("coins"), 7);
    EXPECT_EQ(&Store::shared(), &held);
}

TEST(SettingsStore, HostThreadsMayHoldTheSharedStoreWhileItIsOpenedAndClosed) {
    constexpr int kHostThreads = 4;
    constexpr int kRounds = 40;
    testing_support::FreshEngineState fresh;
    const std::string other = fresh.dir().file("other.store");
    std::atomic<bool> done{false};
    // One counter for each host thread, raised at the end of a turn; the main thread only reads
    // them.
    std::array<std::atomic<int>, kHostThreads> turns{};
    const auto waitForEveryHost = [&turns] {
        std::array<int, kHostThreads> seen{};
        // Two more turns are needed because the first may have been under way when the count was
        // taken. If 5 was seen, reaching 6 may finish a turn that began earlier, while 7 means a
        // whole turn ran since.
        for (int t = 0; t < kHostThreads; ++t) seen[t] = turns[t].load();
        for (int t = 0; t < kHostThreads; ++t)
            while (turns[t].load() < seen[t] + 2) std::this_thread::yield();
    };
    std::vector<std::thread> hosts;
    for (int t = 0; t < kHostThreads; ++t) {
        // The index is copied because the loop goes on changing it. The flag and counters are held
        // by reference and must outlive the threads, which the join below ensures.
        hosts.emplace_back([t, &done, &turns] {
            Store& store = Store::shared();  // kept, as a host thread may keep it
            while (!done.load()) {
                (void)store.getBool("Sound");
                // The value changes with the turn count, so this is a real change each time and
                // not a repeated write that leaves the store clean.
                store.setInt("host" + std::to_string(t), turns[t].load());
                (void)store.keys();
                ++turns[t];
            }
        });
    }
    // All hosts must be running before the first switch, or the early rounds would meet no
    // competition.
    waitForEveryHost();
    for (int round = 0; round < kRounds; ++round) {
        // Even rounds use the other file and odd ones the settings path. The last round is 39, so
        // the run ends on the settings path, and as 39 is no multiple of 5 the store stays open
        // there.
        Store::open(round % 2 == 0 ? other : fresh.settingsPath()).setInt("round", round);
        // After these rounds the hosts write to a store without a file until the next open.
        if (round % 5 == 0) Store::close();
    }
    waitForEveryHost();  // each host has written to the store on its last file
    done = true;
    // Joining is required before the vector goes away, since destroying a running std::thread ends
    // the program.
    for (std::thread& host : hosts) host.join();
    Store::open(fresh.settingsPath());
    // Round 39 was the last to write this key, and it did so on the settings path.
    EXPECT_EQ(Store::shared().getInt("round"), kRounds - 1);
    for (int t = 0; t < kHostThreads; ++t) EXPECT_TRUE(Store::shared().hasKey("host" + std::to_string(t)));
}

}  // namespace
