/*
 * Plays each frame's snapshot through a fixed pool of OpenAL sources, to a device or, in loopback
 * mode, into memory. present() ranks the sounds by loudness, takes sources from those that ended
 * or lost out, gives them to the winners, then starts or refills each and mixes the frame. Short
 * clips are decoded whole into one buffer that their voices share; long ones are read in chunks
 * through queued buffers that belong to each source. open() sets up the device, the context and
 * the pool that present() relies on.
 */
#include "platform/audio/openal/OpenAlAudio.hpp"

#include "platform/audio/sndfile/SoundFileSamples.hpp"
#include "platform/audio/sndfile/SoundFileStream.hpp"
#include "platform/core/Log.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>

namespace hh {
namespace {

constexpr float kReferenceDistance = 2; // metres at which a 3D sound plays at its volume
constexpr float kRolloff = 1;

constexpr double kStreamAbove = 4;     // seconds: longer clips are streamed, not decoded whole
constexpr double kChunkSeconds = 0.25; // of a streamed clip per queued buffer
// Four chunks of 0.25 s queue about one second at pitch 1, which is how long a frame may last
// before a streamed voice runs dry.
constexpr int kChunks = 4;             // buffers queued per streamed voice

struct Clip {
    ALuint buffer = 0;     ///< the decoded clip; 0 when streamed or unreadable
    bool streamed = false; ///< read from its file in chunks while it plays
    double length = 0;     ///< seconds
};

// What the mixer remembers of one sound between frames, found by the sound's id. It outlasts the
// loss of a source: `source` goes back to -1, but the entry stays until the sound leaves the
// snapshot.
struct Voice {
    // Real counts start at 0, so a new entry differs from whatever the first snapshot brings.
    int playCount = -1;
    int source = -1; ///< index into the pool; -1 while voiceless
    bool seen = false;
    std::optional<SoundFileStream> stream; ///< a streamed clip's reader while voiced
    bool loop = false;
};

/// Inverse-distance loudness as OpenAL computes it, for ranking who keeps a voice.
float attenuation(float distance) {
    float d = std::max(distance, kReferenceDistance);
    // At 4 m this gives 2 / (2 + 1 * (4 - 2)) = 0.5; at 2 m or nearer it stays 1, like the clamped
    // distance model chosen in open().
    return kReferenceDistance / (kReferenceDistance + kRolloff * (d - kReferenceDistance));
}

float length(Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

struct OpenAlAudio::Impl {
    OpenAlOptions options;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // A frame's changes reach the mixer together (AL_SOFT_deferred_updates), when there.
    LPALDEFERUPDATESSOFT deferUpdates = nullptr;
    LPALPROCESSUPDATESSOFT processUpdates = nullptr;
    std::vector<ALuint> pool;
    std::vector<ALuint> chunkBuffers; ///< kChunks per pool source, for streamed clips
    std::vector<std::int16_t> chunk;
    // Indices into `pool` that no voice holds, used as a stack.
    std::vector<int> freeSources;
    // Keyed by file path and kept until the mixer is destroyed; unreadable files have an entry
    // too.
    std::unordered_map<std::string, Clip> clips;
    std::unordered_map<std::uint64_t, Voice> voices;
    std::vector<float> ring; ///< interleaved stereo, a circle
    std::size_t ringWrite = 0;
    std::size_t ringFilled = 0; ///< stereo frames in the circle
    std::vector<float> block;
    std::vector<float> all;
    bool keepAll = false;
    double pendingSamples = 0;
    bool reportedShortage = false;
    int voiced = 0;
    int rate = 48000;

    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // holds, and the context goes before its device. This also runs when open() gives up halfway,
    // so the context and the device may be null.
    ~Impl() {
        if (context) {
            alcMakeContextCurrent(context);
            for (ALuint s : pool)
                alSourceStop(s);
            if (!pool.empty()) alDeleteSources(static_cast<ALsizei>(pool.size()), pool.data());
            if (!chunkBuffers.empty())
                alDeleteBuffers(static_cast<ALsizei>(chunkBuffers.size()), chunkBuffers.data());
            for (auto& [file, clip] : clips)
                if (clip.buffer) alDeleteBuffers(1, &clip.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    const Clip& clip(const std::filesystem::path& file) {
        // The blank entry is stored before any reading, so an unreadable file stays neither
        // buffered nor streamed and is not opened again.
        auto [at, added] = clips.try_emplace(file.string());
        if (!added) return at->second;
        // Opened here only to learn the length; the reader is then dropped, since each streamed
        // voice needs a read position of its own.
        if (auto stream = SoundFileStream::open(file);
            stream && stream.value().length() > kStreamAbove) {
            at->second.streamed = true;
            at->second.length = stream.value().length();
            return at->second;
        }
        auto read = readSoundFile(file);
        if (!read || read.value().samples.empty()) return at->second; // the clip library logs it
        const SoundSamples& s = read.value();
        ALenum format = s.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        std::vector<std::int16_t> data;
        const std::vector<std::int16_t>* samples = &s.samples;
        if (s.channels > 2) {
            // Keep the first two channels.
            for (std::size_t i = 0; i + 1 < s.samples.size(); i += s.channels) {
                data.push_back(s.samples[i]);
                data.push_back(s.samples[i + 1]);
            }
            samples = &data;
        }
        alGenBuffers(1, &at->second.buffer);
        alBufferData(at->second.buffer, format, samples->data(),
                     static_cast<ALsizei>(samples->size() * sizeof(std::int16_t)), s.sampleRate);
        // Divides by the file's own channel count, not by the two that were kept: 288000 samples
        // in 6 channels at 48000 Hz make 48000 frames, or 1 s.
        at->second.length =
            static_cast<double>(s.samples.size() / s.channels) / static_cast<double>(s.sampleRate);
        return at->second;
    }

    // Returns a voice's source to the free list. A voice without one is left as it is, so the
    // losers can be released again every frame. The stop comes first because OpenAL does not let
    // the buffer of a playing source change; setting buffer 0 then also empties a streamed voice's
    // queue.
    void release(Voice& v) {
        if (v.source < 0) return;
        ALuint s = pool[v.source];
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        freeSources.push_back(v.source);
        v.source = -1;
        v.stream.reset();
    }

    /// Reads the next chunk of a streamed clip into `buffer`; false at the end of a clip
    /// that does not loop.
    bool fillChunk(Voice& v, ALuint buffer) {
        SoundFileStream& stream = *v.stream;
        int channels = stream.channels();
        // Counted in frames, whatever the number of channels: 11025 at 44100 Hz.
        auto frames = static_cast<std::size_t>(kChunkSeconds * stream.sampleRate());
        chunk.resize(frames * static_cast<std::size_t>(channels));
        std::size_t got = stream.read(chunk.data(), frames, v.loop);
        if (got == 0) return false;
        // Packs the first two channels to the front in place. Writing never overtakes reading:
        // with 6 channels, frame 1 is read from places 6 and 7 and written to 2 and 3.
        if (channels > 2) {
            for (std::size_t i = 0; i < got; ++i) {
                chunk[i * 2] = chunk[i * channels];
                chunk[i * 2 + 1] = chunk[i * channels + 1];
            }
            channels = 2;
        }
        alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, chunk.data(),
                     static_cast<ALsizei>(got * channels * sizeof(std::int16_t)),
                     stream.sampleRate());
        return true;
    }

    /// Queues fresh chunks in place of the ones a streamed voice has played.
    void refill(Voice& v, bool paused) {
        if (!v.stream) return;
        ALuint s = pool[v.source];
        ALint processed = 0;
        // OpenAL lets go only of buffers it has finished playing, so their number is asked for
        // before any is unqueued.
        alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint b = 0;
            alSourceUnqueueBuffers(s, 1, &b);
            // At the end of a clip that does not loop nothing is queued back, so the queue drains
            // and the `queued > 0` test below keeps the source stopped.
            if (fillChunk(v, b)) alSourceQueueBuffers(s, 1, &b);
        }
        // A frame long enough to play every queued chunk stops the source: start it again.
        ALint state = 0, queued = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        alGetSourcei(s, AL_BUFFERS_QUEUED, &queued);
        if (!paused && state == AL_STOPPED && queued > 0) alSourcePlay(s);
    }

    // Begins a sound on the source its voice already holds, from the game's playhead. A sound that
    // waited without a source therefore comes in where it would be by now and not at its
    // beginning.
    void start(Voice& v, const AudioVoice& want, const Clip& c) {
        ALuint s = pool[v.source];
        alSourceStop(s);
        double at = want.time;
        // A looping sound at 5 s in a 2 s clip starts at 1 s; one that does not loop is held to
        // the clip's end.
        if (c.length > 0) at = want.loop ? std::fmod(at, c.length) : std::min(at, c.length);
        if (c.streamed) {
            // Clears what an earlier sound left on the source; OpenAL does not queue buffers on a
            // source that still has a whole clip attached.
            alSourcei(s, AL_BUFFER, 0);
            auto stream = SoundFileStream::open(want.file);
            if (!stream) return;
            v.stream.emplace(std::move(stream.value()));
            v.stream->seek(at);
            v.loop = want.loop;
            for (int i = 0; i < kChunks; ++i) {
                // Each source has its own run of chunk buffers: source 2 uses numbers 8 to 11.
                ALuint b = chunkBuffers[static_cast<std::size_t>(v.source) * kChunks + i];
                if (!fillChunk(v, b)) break;
                alSourceQueueBuffers(s, 1, &b);
            }
        } else {
            v.stream.reset();
            alSourcei(s, AL_BUFFER, static_cast<ALint>(c.buffer));
            alSourcef(s, AL_SEC_OFFSET, static_cast<float>(at));
        }
        if (want.paused)
            alSourcePause(s);
        else
            alSourcePlay(s);
    }

    void update(ALuint s, const AudioVoice& want, const AudioFrame& frame, bool streamed) {
        float gain = want.volume * (want.ui ? 1.0f : frame.effectsVolume);
        alSourcef(s, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
        // OpenAL accepts only a pitch above 0, while a game pitch can be 0.
        alSourcef(s, AL_PITCH, std::max(want.pitch, 0.01f));
        // A streamed clip loops by reading on from its start.
        alSourcei(s, AL_LOOPING, want.loop && !streamed ? AL_TRUE : AL_FALSE);
        // The listener stays at the origin facing -z; a sound's place is worked out here in
        // the listener's frame and pulled towards it by 1 - spatialBlend.
        Quaternion toListener = frame.listener.rotation.inverse();
        float blend = std::clamp(want.spatialBlend, 0.0f, 1.0f);
        // At blend 0 both vectors shrink to zero, so the sound sits on the listener with no
        // distance loss, panning or Doppler shift.
        Vector3 p = toListener * (want.position - frame.listener.position) * blend;
        Vector3 vel = toListener * (want.velocity - frame.listener.velocity) * blend;
        // The two spaces differ in the direction of z: z = 3 in the listener's frame is handed
        // over as -3.
        alSource3f(s, AL_POSITION, p.x, p.y, -p.z);
        alSource3f(s, AL_VELOCITY, vel.x, vel.y, -vel.z);
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // Acts only on a change between playing and paused. A sound that has stopped is left
        // alone, since alSourcePlay would start it over.
        if (want.paused && state == AL_PLAYING) alSourcePause(s);
        if (!want.paused && state == AL_PAUSED) alSourcePlay(s);
    }

    // Estimates what update() will make audible. A sound 8 m away at blend 0.5 counts as 4 m away
    // and is ranked at half its volume. The master volume is left out because it scales all sounds
    // alike and cannot change their order.
    float loudness(const AudioVoice& v, const AudioFrame& frame) const {
        float blend = std::clamp(v.spatialBlend, 0.0f, 1.0f);
        float d = length(v.position - frame.listener.position) * blend;
        return v.volume * (v.ui ? 1.0f : frame.effectsVolume) * attenuation(d);
    }

    void mix(float seconds) {
        // Without loopback there is nothing to render here; the device draws its sound from OpenAL
        // by itself.
        if (!renderSamples) return;
        // The fraction of a frame left over waits for the next call, so the mix keeps pace with
        // real time: 0.01051 s at 48000 Hz is 504.48 frames, of which 504 are rendered now and
        // 0.48 is carried on.
        pendingSamples += static_cast<double>(seconds) * rate;
        auto n = static_cast<std::size_t>(pendingSamples);
        pendingSamples -= static_cast<double>(n);
        if (n == 0) return;
        block.resize(n * 2);
        renderSamples(device, block.data(), static_cast<ALCsizei>(n));
        if (keepAll) all.insert(all.end(), block.begin(), block.end());
        // At least 1 in loopback mode, as open() sizes the circle, so the remainder below never
        // divides by zero. A block longer than the circle overwrites its own beginning and leaves
        // the newest frames.
        std::size_t capacity = ring.size() / 2;
        for (std::size_t i = 0; i < n; ++i) {
            ring[ringWrite * 2] = block[i * 2];
            ring[ringWrite * 2 + 1] = block[i * 2 + 1];
            ringWrite = (ringWrite + 1) % capacity;
        }
        ringFilled = std::min(capacity, ringFilled + n);
    }
};

// Each step that fails returns a message, and the destructor of Impl then undoes what was already
// made.
Result<std::unique_ptr<OpenAlAudio>> OpenAlAudio::open(const OpenAlOptions& options) {
    using R = Result<std::unique_ptr<OpenAlAudio>>;
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->rate = options.sampleRate;
    std::vector<ALCint> attributes = {ALC_MONO_SOURCES, options.maxVoices, ALC_STEREO_SOURCES,
                                      options.maxVoices};
    if (options.loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return R::failure("OpenAL has no loopback device");
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !impl->renderSamples)
            return R::failure("OpenAL has no loopback device");
        impl->device = openLoopback(nullptr);
        if (!impl->device) return R::failure("the loopback device could not be opened");
        // Stereo float is the layout that mix() and the circle are written for, two values per
        // frame.
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                             ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
                                             options.sampleRate, ALC_HRTF_SOFT, ALC_FALSE});
        // Counted in stereo frames: 2 s at 48000 Hz keeps 96000 frames, which take 192000 floats.
        std::size_t keep = static_cast<std::size_t>(
            std::max(1.0f, options.captureSeconds * static_cast<float>(options.sampleRate)));
        impl->ring.assign(keep * 2, 0.0f);
    } else {
        impl->device = alcOpenDevice(nullptr);
        if (!impl->device) return R::failure("no audio output device");
    }
    // OpenAL reads the attributes as pairs up to a 0, so this must follow the last pair.
    attributes.push_back(0);
    impl->context = alcCreateContext(impl->device, attributes.data());
    if (!impl->context || !alcMakeContextCurrent(impl->context))
        return R::failure("no OpenAL context on the device");
    if (!options.loopback) {
        ALCint frequency = 0;
        // A real device runs at its own rate, which sampleRate() then reports; the option's value
        // stays only if the device gives none.
        alcGetIntegerv(impl->device, ALC_FREQUENCY, 1, &frequency);
        if (frequency > 0) impl->rate = frequency;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        impl->deferUpdates =
            reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        impl->processUpdates =
            reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
        // Both or neither: deferring without a way to apply the changes would hold them back.
        if (!impl->deferUpdates || !impl->processUpdates) {
            impl->deferUpdates = nullptr;
            impl->processUpdates = nullptr;
        }
    }
    impl->pool.resize(static_cast<std::size_t>(std::max(1, options.maxVoices)));
    // OpenAL keeps an error until it is read, so an older one is cleared here and the check below
    // speaks only for the sources and buffers.
    alGetError();
    alGenSources(static_cast<ALsizei>(impl->pool.size()), impl->pool.data());
    impl->chunkBuffers.resize(impl->pool.size() * kChunks);
    alGenBuffers(static_cast<ALsizei>(impl->chunkBuffers.size()), impl->chunkBuffers.data());
    if (alGetError() != AL_NO_ERROR) return R::failure("OpenAL could not make its voices");
    // Filled from the highest index down, so source 0 is on top of the stack and is handed out
    // first.
    for (std::size_t i = impl->pool.size(); i-- > 0;) {
        ALuint s = impl->pool[i];
        // Positions then count as offsets from the listener, which is the form update() works out.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s, AL_REFERENCE_DISTANCE, kReferenceDistance);
        alSourcef(s, AL_ROLLOFF_FACTOR, kRolloff);
        impl->freeSources.push_back(static_cast<int>(i));
    }
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(impl)));
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlAudio::~OpenAlAudio() = default;

void OpenAlAudio::present(const AudioFrame& frame) {
    Impl& m = *impl_;
    // The current context is shared by the whole process, so it is set again before the frame's
    // OpenAL calls.
    alcMakeContextCurrent(m.context);
    if (m.deferUpdates) m.deferUpdates();
    alListenerf(AL_GAIN, std::clamp(frame.masterVolume, 0.0f, 1.0f));

    // The loudest sounds get the voices.
    std::vector<std::size_t> order(frame.voices.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::size_t voices = m.pool.size();
    std::vector<float> loud(frame.voices.size());
    for (std::size_t i = 0; i < frame.voices.size(); ++i)
        loud[i] = m.loudness(frame.voices[i], frame);
    // With enough sources every sound wins and the order does not matter. The stable sort leaves
    // equally loud sounds in the snapshot's order.
    if (order.size() > voices) {
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return loud[a] > loud[b]; });
        if (!m.reportedShortage) {
            m.reportedShortage = true;
            logLine("Audio: " + std::to_string(order.size()) + " sounds playing, " +
                    std::to_string(voices) + " voices; the quietest wait for a free one");
        }
    }
    // Voices first leave the sounds that ended and those that lost them, so the winners
    // can take them.
    for (auto& [id, v] : m.voices)
        v.seen = false;
    // This also creates the entry of a sound seen for the first time.
    for (const AudioVoice& want : frame.voices)
        m.voices[want.id].seen = true;
    for (auto it = m.voices.begin(); it != m.voices.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        m.release(it->second);
        it = m.voices.erase(it);
    }
    // The losers keep their entries without a source. If one wins later, the missing source makes
    // it start again at its current playhead.
    for (std::size_t rank = voices; rank < order.size(); ++rank) {
        Voice& v = m.voices[frame.voices[order[rank]].id];
        v.playCount = frame.voices[order[rank]].playCount;
        m.release(v);
    }
    for (std::size_t rank = 0; rank < std::min(voices, order.size()); ++rank) {
        const AudioVoice& want = frame.voices[order[rank]];
        Voice& v = m.voices[want.id];
        const Clip& c = m.clip(want.file);
        // A silent clip takes no source, and one that the voice still held from before goes back
        // to the pool.
        if (!c.buffer && !c.streamed) {
            m.release(v);
            v.playCount = want.playCount;
            continue;
        }
        bool restart = v.playCount != want.playCount;
        if (v.source < 0) {
            if (m.freeSources.empty()) continue; // cannot happen: the losers freed theirs
            v.source = m.freeSources.back();
            m.freeSources.pop_back();
            // The source may last have played something else, so the sound must be started on it
            // even when its play count has not changed.
            restart = true;
        }
        v.playCount = want.playCount;
        v.loop = want.loop;
        // Done before start(), so volume, pitch and place are already right when the sound begins.
        m.update(m.pool[v.source], want, frame, c.streamed);
        if (restart)
            m.start(v, want, c);
        else
            m.refill(v, want.paused);
    }
    // Must come before mix(), or the loopback block would be rendered without this frame's
    // changes.
    if (m.processUpdates) m.processUpdates();
    m.voiced = static_cast<int>(m.pool.size() - m.freeSources.size());
    m.mix(frame.realSeconds);
}

std::vector<float> OpenAlAudio::lastMixed(std::size_t frames) const {
    const Impl& m = *impl_;
    std::size_t n = std::min(frames, m.ringFilled);
    std::vector<float> out(n * 2);
    std::size_t capacity = m.ring.size() / 2;
    // There is no circle when playing to a device; nothing was filled either, so the result is
    // empty.
    if (capacity == 0) return out;
    // Adding the capacity first keeps the unsigned sum from going below zero: with capacity 10,
    // write place 3 and n = 5 it starts at 8 and copies 8, 9, 0, 1, 2, oldest first.
    std::size_t from = (m.ringWrite + capacity - n) % capacity;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t at = (from + i) % capacity;
        out[i * 2] = m.ring[at * 2];
        out[i * 2 + 1] = m.ring[at * 2 + 1];
    }
    return out;
}

int OpenAlAudio::sampleRate() const {
    return impl_->rate;
}
// Holds the blocks rendered while keepAll was on, and stays empty when playing to a device.
const std::vector<float>& OpenAlAudio::allMixed() const {
    return impl_->all;
}
// Affects later blocks only; switching it off leaves what was gathered in place.
void OpenAlAudio::keepAll(bool keep) {
    impl_->keepAll = keep;
}
int OpenAlAudio::voicedCount() const {
    return impl_->voiced;
}

} // namespace hh
