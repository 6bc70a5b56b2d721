"""Reading the program's files the way the tests check them: AppleDouble sidecars and whole files."""
import os
import struct


def sidecar_codes(path):
    """(type, creator) from the AppleDouble sidecar "._name" beside path, or None without one."""
    side = os.path.join(os.path.dirname(path), "._" + os.path.basename(path))
    if not os.path.exists(side):
        return None
    with open(side, "rb") as f:
        data = f.read()
    (count,) = struct.unpack(">H", data[24:26])
    for i in range(count):
        entry_id, offset, _ = struct.unpack(">III", data[26 + 12 * i:38 + 12 * i])
        if entry_id == 9:
            return data[offset:offset + 4], data[offset + 4:offset + 8]
    return None


def read_file(path):
    with open(path, "rb") as f:
        return f.read()
