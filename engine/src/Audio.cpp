/*
 * Keeps a record of sounds and of the requests made about them. Each request is appended to
 * m_calls, even when its id is unknown or its file is not found, while m_sounds holds the state
 * each sound should be in. play() turns a file name into a path and hands out the id that the
 * other requests use. Stopped sounds stay on record until end() clears them.
 */
#include <engine/Audio.h>

#include <engine/FileUtils.h>
#include <engine/Log.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kTag = "audio";

float clampVolume(float volume) {
    // NaN has to be caught first: it fails both comparisons in std::clamp and would come out
    // unchanged.
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, kFullVolume);
}

AudioCall makeCall(AudioOp op, std::string file = {}, int id = kInvalidSoundId, bool loop = false,
                   float volume = 0.0f) {
    return {op, std::move(file), id, loop, volume};
}

}  // namespace

AudioEngine& AudioEngine::shared() {
    // Never destroyed: the engine thread may still run frames while the process ends.
    static AudioEngine* const engine = new AudioEngine([](const std::string& file) {
        FileUtils& files = FileUtils::shared();
        // An empty path is how a resolver reports a missing file; resolve(), play() and preload()
        // all test for it.
        return files.isFileExist(file) ? files.fullPathForFilename(file) : std::string();
    });
    return *engine;
}

AudioEngine::AudioEngine(PathResolver resolver) : m_resolver(std::move(resolver)) {}

void AudioEngine::setPathResolver(PathResolver resolver) { m_resolver = std::move(resolver); }

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = m_resolver ? m_resolver(file) : file;
    // insert() reports true only for a new name, so each missing file is warned about once.
    if (path.empty() && m_warnedMissing.insert(file).second)
        logWarn(kTag, "sound \"%s\" not found, not played", file.c_str());
    return path;
}

Sound* AudioEngine::find(int id) {
    const auto it = m_sounds.find(id);
    return it == m_sounds.end() ? nullptr : &it->second;
}

int AudioEngine::play(const std::string& file, bool loop, float volume) {
    volume = clampVolume(volume);
    std::string path = resolve(file);
    // Only a found file uses up an id. If the next id is 7, a missing file returns kInvalidSoundId
    // and the following good one still gets 7. Playing one file twice makes two separate sounds.
    const int id = path.empty() ? kInvalidSoundId : m_nextId++;
    m_calls.push_back(makeCall(AudioOp::Play, file, id, loop, volume));
    if (id != kInvalidSoundId) m_sounds[id] = {id, file, std::move(path), loop, volume, SoundState::Playing};
    return id;
}

// The state changes only from the expected one, so resume() cannot bring back a stopped sound and
// pause() leaves it stopped.
void AudioEngine::change(int id, SoundState from, SoundState to) {
    Sound* sound = find(id);
    if (sound != nullptr && sound->state == from) sound->state = to;
}

void AudioEngine::changeAll(SoundState from, SoundState to) {
    for (auto& entry : m_sounds)
        if (entry.second.state == from) entry.second.state = to;
}

void AudioEngine::stop(int id) {
    m_calls.push_back(makeCall(AudioOp::Stop, {}, id));
    if (Sound* sound = find(id)) sound->state = SoundState::Stopped;
}

void AudioEngine::pause(int id) {
    m_calls.push_back(makeCall(AudioOp::Pause, {}, id));
    change(id, SoundState::Playing, SoundState::Paused);
}

void AudioEngine::resume(int id) {
    m_calls.push_back(makeCall(AudioOp::Resume, {}, id));
    change(id, SoundState::Paused, SoundState::Playing);
}

void AudioEngine::setVolume(int id, float volume) {
    volume = clampVolume(volume);
    m_calls.push_back(makeCall(AudioOp::SetVolume, {}, id, false, volume));
    Sound* sound = find(id);
    // A stopped sound keeps the volume it had, though the request is still recorded.
    if (sound != nullptr && sound->state != SoundState::Stopped) sound->volume = volume;
}

void AudioEngine::pauseAll() {
    m_calls.push_back(makeCall(AudioOp::PauseAll));
    changeAll(SoundState::Playing, SoundState::Paused);
}

void AudioEngine::resumeAll() {
    m_calls.push_back(makeCall(AudioOp::ResumeAll));
    // Sounds paused one by one with pause() start again here too, since the state does not tell
    // how they were paused.
    changeAll(SoundState::Paused, SoundState::Playing);
}

void AudioEngine::stopAll() {
    m_calls.push_back(makeCall(AudioOp::StopAll));
    changeAll(SoundState::Playing, SoundState::Stopped);
    changeAll(SoundState::Paused, SoundState::Stopped);
}

void AudioEngine::preload(const std::string& file) {
    m_calls.push_back(makeCall(AudioOp::Preload, file));
    std::string path = resolve(file);
    // Stored by resolved path, so two names for one file count as one entry.
    if (!path.empty()) m_preloaded.insert(std::move(path));
}

void AudioEngine::end() {
    m_calls.push_back(makeCall(AudioOp::End));
    // m_nextId is not reset, so an id from before end() is not handed to a new sound.
    m_sounds.clear();
    m_preloaded.clear();
}

const Sound* AudioEngine::sound(int id) const {
    const auto it = m_sounds.find(id);
    return it == m_sounds.end() ? nullptr : &it->second;
}

SoundState AudioEngine::state(int id) const {
    const Sound* found = sound(id);
    // An unknown id reads as stopped, which also covers ids cleared by end().
    return found ? found->state : SoundState::Stopped;
}

std::vector<int> AudioEngine::playingIds() const {
    std::vector<int> ids;
    for (const auto& entry : m_sounds)
        if (entry.second.state == SoundState::Playing) ids.push_back(entry.first);
    return ids;
}

bool AudioEngine::isPlaying(const std::string& file) const {
    return std::any_of(m_sounds.begin(), m_sounds.end(), [&file](const auto& entry) {
        // Compares the name as it was given to play(), not the resolved path; another name for the
        // same file does not match.
        return entry.second.file == file && entry.second.state == SoundState::Playing;
    });
}

bool AudioEngine::isPreloaded(const std::string& file) const {
    // Asks the resolver directly instead of calling resolve(), so a mere query neither warns nor
    // marks the file as warned about.
    const std::string path = m_resolver ? m_resolver(file) : file;
    return !path.empty() && m_preloaded.count(path) > 0;
}

}  // namespace engine
