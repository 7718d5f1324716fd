"""The seeded integer hash the ground's noise and the textures' grain stand on: the same
numbers on every machine."""


def hash32(x, y, seed):
    """A 32-bit number from a lattice point and a seed."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return h ^ (h >> 16)


def hash_unit(x, y, seed):
    """The hash as a number from 0 to 1."""
    return hash32(x, y, seed) / 4294967295.0
