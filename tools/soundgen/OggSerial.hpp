#pragma once

#include <cstdint>
#include <string>

namespace soundgen {

/// Gives every page of an Ogg stream the serial number `serial` and its checksum again.
/// libsndfile picks a stream's serial number at random; a fixed one makes the file the
/// same, byte for byte, on every run. False (and `error` set) when `bytes` is not a
/// well-formed single Ogg stream.
bool fixOggSerial(std::string& bytes, std::uint32_t serial, std::string& error);

} // namespace soundgen
