#!/usr/bin/env python3
"""Writes hostile model files: the shapes that once crashed the model reader, and their kin.

    fuzz/GltfMeshFuzz.py DIR            small seeds, each just past the reader's bound
    fuzz/GltfMeshFuzz.py DIR --attack   the full-size attacks and larger ones (for measuring)

scripts/fuzz runs it into a scratch folder and adds that folder to the target's seeds, so the
seeds stay small and nothing large is committed.
"""

import base64
import json
import math
import struct
import sys
from pathlib import Path

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125


def glb(document, binary=b""):
    """A binary container: the JSON chunk, then the binary one, each padded to 4 bytes."""
    text = json.dumps(document, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    binary += b"\0" * (-len(binary) % 4)
    chunks = struct.pack("<II", len(text), 0x4E4F534A) + text
    if binary:
        chunks += struct.pack("<II", len(binary), 0x004E4942) + binary
    return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def triangle_buffer(scale=1.0):
    return struct.pack("<9f", 0, 0, 0, scale, 0, 0, 0, scale, 0)


def model(nodes, meshes, buffer_length, accessors=None, views=None, extra=None):
    document = {
        "asset": {"version": "2.0"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": nodes,
        "meshes": meshes,
        "buffers": [{"byteLength": buffer_length}],
        "bufferViews": views or [{"buffer": 0, "byteOffset": 0, "byteLength": buffer_length}],
        "accessors": accessors
        or [{"bufferView": 0, "componentType": FLOAT, "count": buffer_length // 12, "type": "VEC3"}],
    }
    document.update(extra or {})
    return document


TRIANGLE_MESH = [{"primitives": [{"attributes": {"POSITION": 0}}]}]


def chain(depth):
    """Each node the only child of the one before; the last draws a triangle."""
    nodes = [{"children": [i + 1]} for i in range(depth - 1)] + [{"mesh": 0}]
    return glb(model(nodes, TRIANGLE_MESH, 36), triangle_buffer())


def cycle():
    nodes = [{"children": [1], "mesh": 0}, {"children": [0]}]
    return glb(model(nodes, TRIANGLE_MESH, 36), triangle_buffer())


def wide(children):
    nodes = [{"children": list(range(1, children + 1)), "mesh": 0}] + [{}] * children
    return glb(model(nodes, TRIANGLE_MESH, 36), triangle_buffer())


def nested_extras(depth, binary):
    """`extras` holding arrays inside arrays, `depth` deep, in a text file or a container."""
    inner = "[" * depth + "]" * depth
    if not binary:
        return ('{"asset":{"version":"2.0"},"extras":' + inner + "}").encode()
    document = model([{"mesh": 0}], TRIANGLE_MESH, 36)
    text = (json.dumps(document, separators=(",", ":"))[:-1] + ',"extras":' + inner + "}").encode()
    text += b" " * (-len(text) % 4)
    binary_chunk = triangle_buffer()
    chunks = struct.pack("<II", len(text), 0x4E4F534A) + text
    chunks += struct.pack("<II", len(binary_chunk), 0x004E4942) + binary_chunk
    return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def nested_objects(depth):
    inner = '{"a":' * depth + "1" + "}" * depth
    return ('{"asset":{"version":"2.0"},"nodes":[{"extras":' + inner + "}]}").encode()


def shared_accessor(primitives, vertices):
    """One accessor of `vertices` drawn by `primitives` primitives of one mesh."""
    buffer = struct.pack("<%df" % (vertices * 3), *([0.0, 1.0, 2.0] * vertices))
    mesh = [{"primitives": [{"attributes": {"POSITION": 0}}] * primitives}]
    return glb(model([{"mesh": 0}], mesh, len(buffer)), buffer)


def instanced(nodes, vertices):
    """One mesh of `vertices` used by `nodes` nodes."""
    buffer = struct.pack("<%df" % (vertices * 3), *([0.0, 1.0, 2.0] * vertices))
    children = list(range(1, nodes + 1))
    tree = [{"children": children}] + [{"mesh": 0}] * nodes
    return glb(model(tree, TRIANGLE_MESH, len(buffer)), buffer)


def strip(indices, primitives=1):
    """Triangle strips whose byte indices each make three of the mesh's, `primitives` of them
    on one accessor."""
    buffer = triangle_buffer() + bytes(i % 3 for i in range(indices))
    views = [
        {"buffer": 0, "byteOffset": 0, "byteLength": 36},
        {"buffer": 0, "byteOffset": 36, "byteLength": indices},
    ]
    accessors = [
        {"bufferView": 0, "componentType": FLOAT, "count": 3, "type": "VEC3"},
        {"bufferView": 1, "componentType": UBYTE, "count": indices, "type": "SCALAR"},
    ]
    mesh = [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "mode": 5}] * primitives}]
    return glb(model([{"mesh": 0}], mesh, len(buffer), accessors, views), buffer)


def value_flood(count):
    """Nodes that are empty objects: cheap text, one structure each for the parser."""
    return ('{"asset":{"version":"2.0"},"nodes":[' + ",".join(["{}"] * count) + "]}").encode()


def bad_accessor(**changes):
    accessor = {"bufferView": 0, "componentType": FLOAT, "count": 3, "type": "VEC3"}
    accessor.update(changes)
    return glb(model([{"mesh": 0}], TRIANGLE_MESH, 36, [accessor]), triangle_buffer())


def bad_view(**changes):
    view = {"buffer": 0, "byteOffset": 0, "byteLength": 36}
    view.update(changes)
    return glb(model([{"mesh": 0}], TRIANGLE_MESH, 36, views=[view]), triangle_buffer())


def transformed(**node):
    node["mesh"] = 0
    return glb(model([node], TRIANGLE_MESH, 36), triangle_buffer())


def odd_positions(value):
    buffer = struct.pack("<9f", 0, 0, 0, value, 0, 0, 0, 1, 0)
    return glb(model([{"mesh": 0}], TRIANGLE_MESH, 36), buffer)


def textured(image):
    """A triangle whose material's base colour texture is `image` (an images entry)."""
    mesh = [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}]
    extra = {
        "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
        "textures": [{"source": 0}],
        "images": [image],
    }
    return glb(model([{"mesh": 0}], mesh, 36, extra=extra), triangle_buffer())


def png_header(width, height):
    """A PNG that declares its size and ends straight after: nothing to decode."""
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    chunk = struct.pack(">I", len(ihdr)) + b"IHDR" + ihdr + b"\0\0\0\0"
    return b"\x89PNG\r\n\x1a\n" + chunk + struct.pack(">I", 0) + b"IEND\0\0\0\0"


def truncations(whole, count):
    """`whole` cut short at `count` places, and with its chunk lengths lied about."""
    out = {}
    for i in range(1, count + 1):
        out["cut-%d" % i] = whole[: len(whole) * i // (count + 1)]
    json_length = struct.unpack_from("<I", whole, 12)[0]
    for name, at, value in [
        ("json-length-huge", 12, 0xFFFFFFF0),
        ("json-length-zero", 12, 0),
        ("total-length-huge", 8, 0xFFFFFFF0),
        ("bin-length-huge", 20 + json_length, 0xFFFFFFF0),
        ("bin-length-short", 20 + json_length, 4),
    ]:
        lied = bytearray(whole)
        struct.pack_into("<I", lied, at, value)
        out[name] = bytes(lied)
    return out


def seeds(attack):
    """Name to bytes. Small: each just past its bound; attack: the full-size shapes."""
    out = {
        "cycle.glb": cycle(),
        "bad-accessor-count.glb": bad_accessor(count=0x7FFFFFFF),
        "bad-accessor-offset.glb": bad_accessor(byteOffset=0xFFFFFFF0),
        "bad-accessor-view.glb": bad_accessor(bufferView=7),
        "bad-accessor-type.glb": bad_accessor(type="MAT4"),
        "bad-accessor-component.glb": bad_accessor(componentType=5130),
        "bad-accessor-negative.glb": bad_accessor(bufferView=-5, count=-1),
        "bad-accessor-sparse.glb": bad_accessor(sparse={"count": 1}),
        "view-offset-past.glb": bad_view(byteOffset=0xFFFFFF00),
        "view-length-past.glb": bad_view(byteLength=0x7FFFFFFF),
        "view-stride-odd.glb": bad_view(byteStride=3),
        "view-buffer-missing.glb": bad_view(buffer=3),
        "translation-huge.glb": transformed(translation=[1e300, 0, 0]),
        "scale-huge.glb": transformed(scale=[1e200, 1e200, 1e200]),
        "matrix-overflow.glb": transformed(matrix=[1e308] * 16),
        "position-nan.glb": odd_positions(math.nan),
        "position-inf.glb": odd_positions(math.inf),
        "position-max.glb": odd_positions(3.4e38),
        "image-view-past.glb": textured({"bufferView": 5, "mimeType": "image/png"}),
        "image-data-uri-empty.glb": textured({"uri": "data:image/png;base64,"}),
        "image-data-uri-huge-side.glb": textured(
            {"uri": "data:image/png;base64," + base64.b64encode(png_header(100000, 100000)).decode()}),
        "image-outside.glb": textured({"uri": "../../../../etc/passwd"}),
    }
    if not attack:
        out.update({
            "chain.glb": chain(300),
            "extras.gltf": nested_extras(40, binary=False),
            "extras.glb": nested_extras(40, binary=True),
            "objects.gltf": nested_objects(40),
            "shared-accessor.glb": shared_accessor(1100, 3),
            "shared-accessor-vertices.glb": shared_accessor(1000, 1100),
            "instanced.glb": instanced(1000, 1100),
            "strip.glb": strip(1100, 1000),
        })
        for name, data in truncations(shared_accessor(4, 30), 6).items():
            out["truncated-%s.glb" % name] = data
        return out
    out.update({
        "chain-7000.glb": chain(7000),
        "chain-70000.glb": chain(70000),
        "extras-16000.gltf": nested_extras(16000, binary=False),
        "extras-16000.glb": nested_extras(16000, binary=True),
        "extras-1000000.gltf": nested_extras(1000000, binary=False),
        "objects-16000.gltf": nested_objects(16000),
        "shared-accessor-2000.glb": shared_accessor(2000, 90000),
        "shared-accessor-20000.glb": shared_accessor(20000, 90000),
        "instanced-2000.glb": instanced(2000, 90000),
        "strip-40m.glb": strip(40000000),
        "wide-100000.glb": wide(100000),
        "nodes-flood-5m.gltf": value_flood(5000000),
        "image-view-past.glb": textured({"bufferView": 5, "mimeType": "image/png"}),
    })
    for name, data in truncations(shared_accessor(2000, 90000), 8).items():
        out["truncated-%s.glb" % name] = data
    return out


def main(argv):
    if len(argv) < 2 or argv[2:] not in ([], ["--attack"]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = Path(argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds(argv[2:] == ["--attack"]).items():
        (folder / name).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
