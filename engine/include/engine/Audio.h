#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// What play() gives for a sound it could not start; no call accepts it as a sound.
constexpr int kInvalidSoundId = -1;
constexpr float kFullVolume = 1.0f;

enum class SoundState { Playing, Paused, Stopped };

enum class AudioOp { Play, Stop, Pause, Resume, SetVolume, PauseAll, ResumeAll, StopAll, Preload, End };

/// One sound started by play().
struct Sound {
    int id = kInvalidSoundId;
    std::string file;  ///< the name given to play()
    std::string path;  ///< what the resolver made of it
    bool loop = false;
    float volume = kFullVolume;
    SoundState state = SoundState::Playing;
};

/// One call made on the audio engine; fields the call does not carry keep their defaults.
struct AudioCall {
    AudioOp op = AudioOp::Play;
    std::string file;
    int id = kInvalidSoundId;
    bool loop = false;
    float volume = 0.0f;

    bool operator==(const AudioCall&) const = default;
};

/// Effects and music by file name, each playing sound known by its id. This backend is headless:
/// nothing is heard, every call is recorded and the state of each id is kept so tests can ask
/// what plays. A sound keeps playing until it is stopped, also when it does not loop, because
/// nothing here knows how long a file lasts. Unknown ids are ignored. Volumes are clamped to 0..1.
/// Used from the engine thread only.
class AudioEngine final {
public:
    /// Turns a sound name into the path to play; "" means the file is missing.
    using PathResolver = std::function<std::string(const std::string& file)>;

    /// The process-wide engine the game plays through; names resolve through the file search paths.
    [[nodiscard]] static AudioEngine& shared();

    /// An empty resolver keeps names as they are.
    explicit AudioEngine(PathResolver resolver = {});
    void setPathResolver(PathResolver resolver);

    /// Starts a sound and gives its id; ids start at 1 and only grow, so a zeroed id names no sound.
    /// A missing file gives kInvalidSoundId (warned once per name).
    int play(const std::string& file, bool loop = false, float volume = kFullVolume);
    void stop(int id);
    void pause(int id);
    void resume(int id);
    void setVolume(int id, float volume);
    /// Pauses what plays now; resumeAll() resumes every paused sound.
    void pauseAll();
    void resumeAll();
    void stopAll();
    void preload(const std::string& file);
    /// Stops everything and forgets every sound and preloaded file; later plays start afresh.
    void end();

    /// Null for an id play() never gave or that end() forgot.
    [[nodiscard]] const Sound* sound(int id) const;
    /// Stopped for unknown ids.
    [[nodiscard]] SoundState state(int id) const;
    /// Ids playing now, oldest first.
    [[nodiscard]] std::vector<int> playingIds() const;
    /// Whether a sound of this name is playing now.
    [[nodiscard]] bool isPlaying(const std::string& file) const;
    [[nodiscard]] bool isPreloaded(const std::string& file) const;

    /// Every call so far, in order.
    [[nodiscard]] const std::vector<AudioCall>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    /// Missing files are warned about once per process; this forgets which were (tests).
    void clearWarnings() { m_warnedMissing.clear(); }

private:
    [[nodiscard]] std::string resolve(const std::string& file);
    [[nodiscard]] Sound* find(int id);
    /// Moves sounds in state `from` to `to`: one id, or all of them.
    void change(int id, SoundState from, SoundState to);
    void changeAll(SoundState from, SoundState to);

    PathResolver m_resolver;
    std::map<int, Sound> m_sounds;
    std::set<std::string> m_preloaded;
    std::set<std::string> m_warnedMissing;
    std::vector<AudioCall> m_calls;
    int m_nextId = 1;
};

}  // namespace engine
