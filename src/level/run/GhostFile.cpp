/*
 * Turns a run recording into the bytes of a ghost file and back, and names, writes and reads that
 * file. encode() and decode() walk the same fields in the same order (header, parts, meshes,
 * steps), so a change to one needs the matching change in the other. Writer only appends, while
 * Reader keeps a position and its first error, which lets decode() read a whole section and check
 * once at its end. decode() checks the counts and the total size before it makes room for the
 * steps. save() and load() join the two to the private file helpers.
 */
#include "level/run/GhostFile.hpp"

#include "platform/core/ReadOnlyFile.hpp"
#include "platform/prefs/PrivateFiles.hpp"

#include <cmath>
#include <cstring>

namespace hh {

namespace {

constexpr std::size_t kMaxText = 255;
// These 36 bytes are in each step however many parts move. encode() must write exactly this much,
// since decode() works out the expected file size from it.
constexpr std::size_t kStepBytes = 4 + 12 + 8 + 12; // time, position, rotation, samples

class Writer {
public:
    void bytes(const void* p, std::size_t n) { out_.append(static_cast<const char*>(p), n); }
    void u8(std::uint8_t v) { bytes(&v, 1); }
    void u16(std::uint16_t v) { le(v); }
    void i16(std::int16_t v) { le(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v) { le(v); }
    void f32(float v) {
        // The float's bits are copied into an integer so that le() fixes their byte order too.
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        le(u);
    }
    void text(std::string_view s) {
        const std::size_t n = std::min(s.size(), kMaxText);
        u16(static_cast<std::uint16_t>(n));
        bytes(s.data(), n);
    }
    void vec(Vector3 v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    std::string take() { return std::move(out_); }

private:
    // Shifting puts the lowest byte first whatever the machine's own order: 0x0102 goes out as 02
    // 01. Signed values are cast to unsigned before they get here.
    template <class T> void le(T v) {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            out_.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    std::string out_;
};

/// Reads the file's fields in order; the first short read or bad value fails it, and every
/// later read gives zero.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t left() const { return in_.size() - at_; }
    void fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }
    // Reads of all kinds end up here, so this one bounds check covers them. Null means failure; a
    // length of 0 still gives a pointer, and a short read leaves the position where it was.
    const char* take(std::size_t n, const char* what) {
        if (!ok()) return nullptr;
        if (left() < n) {
            fail(std::string("truncated in the ") + what);
            return nullptr;
        }
        const char* p = in_.data() + at_;
        at_ += n;
        return p;
    }
    template <class T> T le(const char* what) {
        const char* p = take(sizeof(T), what);
        if (!p) return 0;
        T v = 0;
        // Each byte is made unsigned and widened before the shift, so a byte of 0x80 or more
        // neither spreads its sign nor overflows in the top place of a 32-bit value.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v = static_cast<T>(v | static_cast<T>(static_cast<std::uint8_t>(p[i])) << (8 * i));
        return v;
    }
    float f32(const char* what) {
        const std::uint32_t u = le<std::uint32_t>(what);
        float v;
        std::memcpy(&v, &u, 4);
        // A NaN would slip past comparisons such as the range check in vec(), so it is refused
        // here.
        if (!std::isfinite(v)) fail(std::string("a number that is not finite in the ") + what);
        return ok() ? v : 0.0f;
    }
    /// A position or scale: finite and within 100 km, as nothing of a level is farther.
    Vector3 vec(const char* what) {
        Vector3 v;
        v.x = f32(what);
        v.y = f32(what);
        v.z = f32(what);
        constexpr float kFar = 1e5f;
        if (std::abs(v.x) > kFar || std::abs(v.y) > kFar || std::abs(v.z) > kFar)
            fail(std::string("a position out of reach in the ") + what);
        return ok() ? v : Vector3{};
    }
    std::string text(const char* what) {
        const std::uint16_t n = le<std::uint16_t>(what);
        // Failing is enough to stop the read: take() then returns null and the text comes back
        // empty.
        if (n > kMaxText) fail(std::string("a name too long in the ") + what);
        const char* p = take(n, what);
        return p ? std::string(p, n) : std::string();
    }

private:
    std::string_view in_;
    std::size_t at_ = 0;
    std::string error_;
};

/// A mesh path the loader may be given: an asset path inside assets/ or a built-in mesh.
bool safeMeshPath(std::string_view p) {
    // The two dots are refused anywhere, so a name like a..b fails too. Spaces, backslashes and
    // bytes beyond ASCII are caught by the loop below.
    if (p.empty() || p.front() == '/' || p.find("..") != std::string_view::npos) return false;
    for (char c : p) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '/' ||
                           c == ':';
        if (!plain) return false;
    }
    return true;
}

} // namespace

std::string GhostFile::encode(const RunRecording& run) {
    Writer w;
    w.bytes(kMagic.data(), kMagic.size());
    w.u32(kVersion);
    w.f32(run.finishTime);
    w.text(run.level);
    w.u32(static_cast<std::uint32_t>(run.parts.size()));
    w.u32(static_cast<std::uint32_t>(run.meshes.size()));
    w.u32(static_cast<std::uint32_t>(run.steps.size()));
    std::int16_t packed[RunRecording::kPackedPose];
    for (const RunRecording::Piece& p : run.parts) {
        w.u8(p.moving ? 1 : 0);
        RunRecording::packPose(p.start, packed);
        for (std::int16_t v : packed)
            w.i16(v);
    }
    for (const RunRecording::Mesh& m : run.meshes) {
        w.u32(m.part);
        w.text(m.mesh);
        w.vec(m.local.position);
        w.f32(m.local.rotation.x);
        w.f32(m.local.rotation.y);
        w.f32(m.local.rotation.z);
        w.f32(m.local.rotation.w);
        w.vec(m.scale);
        w.u32(m.materials);
    }
    const std::size_t stride = run.parts.size() * RunRecording::kPackedPose;
    // partData should hold steps × parts × kPackedPose values. When it is shorter, moving parts
    // are written at their start pose, which keeps the file at the size its counts promise.
    const bool haveParts = run.partData.size() >= run.steps.size() * stride;
    for (std::size_t s = 0; s < run.steps.size(); ++s) {
        const RunRecording::Step& st = run.steps[s];
        w.f32(st.time);
        w.vec(st.root.position);
        // The root's position has gone out as full floats, so only entries 3 to 6 of its packed
        // pose, the rotation, are written.
        RunRecording::packPose(st.root, packed);
        for (int i = 3; i < 7; ++i)
            w.i16(packed[i]);
        w.f32(st.speed);
        w.f32(st.fuel);
        w.f32(st.distance);
        for (std::size_t p = 0; p < run.parts.size(); ++p) {
            // Still parts take no room in a step; decode() fills them in from their start pose.
            if (!run.parts[p].moving) continue;
            if (haveParts) {
                for (std::size_t i = 0; i < RunRecording::kPackedPose; ++i)
                    w.i16(run.partData[s * stride + p * RunRecording::kPackedPose + i]);
            } else {
                RunRecording::packPose(run.parts[p].start, packed);
                for (std::int16_t v : packed)
                    w.i16(v);
            }
        }
    }
    return w.take();
}

Result<RunRecording> GhostFile::decode(std::string_view bytes) {
    using R = Result<RunRecording>;
    if (bytes.empty()) return R::failure("empty");
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic)
        return R::failure("not a ghost file (wrong magic)");
    Reader r(bytes.substr(kMagic.size()));
    const std::uint32_t version = r.le<std::uint32_t>("header");
    // Compared only if the number was really read; a file cut off here is reported as truncated
    // further down.
    if (r.ok() && version != kVersion)
        return R::failure("version " + std::to_string(version) + ", this game reads " +
                          std::to_string(kVersion));
    RunRecording run;
    run.finishTime = r.f32("header");
    run.level = r.text("header");
    const std::uint32_t parts = r.le<std::uint32_t>("header");
    const std::uint32_t meshes = r.le<std::uint32_t>("header");
    const std::uint32_t steps = r.le<std::uint32_t>("header");
    if (!r.ok()) return R::failure(r.error());
    if (parts > kMaxParts || meshes > kMaxMeshes || steps > kMaxSteps)
        return R::failure("counts beyond the limits (" + std::to_string(parts) + " parts, " +
                          std::to_string(meshes) + " meshes, " + std::to_string(steps) + " steps)");
    // Steps and parts can each be within their limit and still be too many together: 1,048,576
    // steps of 4 parts make exactly 4,194,304 poses and pass, 5 parts do not. Still parts count
    // too, as partData holds them all.
    if (static_cast<std::uint64_t>(steps) * parts > kMaxPartPoses)
        return R::failure("counts beyond the limits (" + std::to_string(steps) + " steps of " +
                          std::to_string(parts) + " parts)");
    if (steps == 0) return R::failure("no steps");
    if (run.finishTime < 0) return R::failure("a negative finish time");
    // The parts come first: how many move fixes a step's size, so the whole file's size
    // can be checked before anything large is made.
    run.parts.resize(parts);
    std::int16_t packed[RunRecording::kPackedPose];
    std::size_t moving = 0;
    for (RunRecording::Piece& p : run.parts) {
        p.name = "Piece" + std::to_string(&p - run.parts.data());
        const std::uint8_t flag = r.le<std::uint8_t>("parts");
        if (flag > 1) r.fail("a bad part flag");
        p.moving = flag == 1;
        moving += p.moving ? 1 : 0;
        for (std::int16_t& v : packed)
            v = static_cast<std::int16_t>(r.le<std::uint16_t>("parts"));
        p.start = RunRecording::unpackPose(packed);
    }
    if (!r.ok()) return R::failure(r.error());
    run.meshes.resize(meshes);
    for (RunRecording::Mesh& m : run.meshes) {
        m.part = r.le<std::uint32_t>("meshes");
        // In a file with no parts any mesh fails here, since even part 0 does not exist.
        if (r.ok() && m.part >= parts) r.fail("a mesh of a part that does not exist");
        m.mesh = r.text("meshes");
        if (r.ok() && !safeMeshPath(m.mesh)) r.fail("a mesh path that is not an asset");
        m.local.position = r.vec("meshes");
        Quaternion q;
        q.x = r.f32("meshes");
        q.y = r.f32("meshes");
        q.z = r.f32("meshes");
        q.w = r.f32("meshes");
        m.local.rotation = q.normalized();
        m.scale = r.vec("meshes");
        m.materials = r.le<std::uint32_t>("meshes");
        if (r.ok() && (m.materials < 1 || m.materials > 64)) r.fail("a bad material count");
    }
    if (!r.ok()) return R::failure(r.error());
    // A packed value takes two bytes, so at 7 values a pose three moving parts give 36 + 42 = 78
    // bytes a step, and 1000 steps need exactly 78,000 bytes left. Once this matches, the reads
    // below cannot run short; only bad values can still fail them.
    const std::size_t stepBytes = kStepBytes + moving * RunRecording::kPackedPose * 2;
    if (r.left() != static_cast<std::size_t>(steps) * stepBytes)
        return R::failure(r.left() < static_cast<std::size_t>(steps) * stepBytes
                              ? "truncated in the steps"
                              : "bytes after the last step");
    const std::size_t stride = parts * RunRecording::kPackedPose;
    run.steps.resize(steps);
    run.partData.resize(steps * stride);
    for (std::uint32_t s = 0; s < steps; ++s) {
        RunRecording::Step& st = run.steps[s];
        st.time = r.f32("steps");
        // Equal times pass; only a step back in time fails.
        if (r.ok() && s > 0 && st.time < run.steps[s - 1].time) r.fail("steps out of time order");
        st.root.position = r.vec("steps");
        // unpackPose() takes a whole pose, so the position entries stay zero and only the rotation
        // of the result is used.
        std::int16_t rot[RunRecording::kPackedPose] = {};
        for (int i = 3; i < 7; ++i)
            rot[i] = static_cast<std::int16_t>(r.le<std::uint16_t>("steps"));
        st.root.rotation = RunRecording::unpackPose(rot).rotation;
        st.speed = r.f32("steps");
        st.fuel = r.f32("steps");
        st.distance = r.f32("steps");
        for (std::uint32_t p = 0; p < parts; ++p) {
            // With 3 parts and 7 values a pose the stride is 21, so part 1 of step 2 begins at 2 ×
            // 21 + 7 = 49.
            std::int16_t* out = &run.partData[s * stride + p * RunRecording::kPackedPose];
            if (run.parts[p].moving) {
                for (std::size_t i = 0; i < RunRecording::kPackedPose; ++i)
                    out[i] = static_cast<std::int16_t>(r.le<std::uint16_t>("steps"));
            } else {
                // In memory still parts have a pose at each step, unlike in the file, so one index
                // formula fits all parts.
                RunRecording::packPose(run.parts[p].start, out);
            }
        }
        if (!r.ok()) return R::failure(r.error());
    }
    return run;
}

std::filesystem::path GhostFile::pathFor(const std::filesystem::path& dataFolder,
                                         std::string_view sceneName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    // "Level 1" becomes Level%201. The '%' is itself escaped, to %25, so two different names of up
    // to 100 bytes never give the same text. Longer names are cut, and the level name stored in
    // the file tells those apart.
    for (char c : sceneName.substr(0, 100)) {
        // Unsigned, because a negative char would give a negative index into kHex.
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (plain) {
            name.push_back(c);
        } else {
            name.push_back('%');
            name.push_back(kHex[u >> 4]);
            name.push_back(kHex[u & 15]);
        }
    }
    // An escape is '%' with two digits after it, so a lone '%' cannot clash with another name.
    if (name.empty()) name = "%";
    return dataFolder / "ghosts" / (name + ".ghost");
}

Status GhostFile::save(const std::filesystem::path& file, const RunRecording& run) {
    return replacePrivateFile(file.parent_path(), file.filename().string(), encode(run));
}

Result<RunRecording> GhostFile::load(const std::filesystem::path& file) {
    Result<std::string> bytes = readPrivateFile(file.parent_path(), file.filename().string(),
                                                static_cast<std::size_t>(kMaxBytes));
    if (!bytes) return Result<RunRecording>::failure(bytes.error());
    return decode(bytes.value());
}

} // namespace hh
