"""Writes and reads the program's preferences file the way the program stores it: names and values
alternate, each field followed by a carriage return, every byte shifted up by 77 (wrapping by 255)."""
import os

SHIFT = 77
FILE_NAME = "Tamberlocke Preferences"


def scramble(data: bytes) -> bytes:
    return bytes(b + SHIFT - 255 if b + SHIFT > 255 else b + SHIFT for b in data)


def unscramble(data: bytes) -> bytes:
    return bytes(b - SHIFT + 255 if b - SHIFT < 0 else b - SHIFT for b in data)


def encode(settings) -> bytes:
    """settings: a dict or a list of (name, value) pairs of 7-bit texts (numbers are written as text)."""
    pairs = settings.items() if isinstance(settings, dict) else settings
    out = b""
    for name, value in pairs:
        out += scramble(str(name).encode("latin-1")) + b"\r" + scramble(str(value).encode("latin-1")) + b"\r"
    return out


def decode(data: bytes):
    fields = data.split(b"\r")
    if fields and fields[-1] == b"":
        fields.pop()
    return [(unscramble(fields[i]).decode("latin-1"), unscramble(fields[i + 1]).decode("latin-1"))
            for i in range(0, len(fields) - 1, 2)]


def write_prefs(config_home, settings):
    os.makedirs(config_home, exist_ok=True)
    with open(os.path.join(config_home, FILE_NAME), "wb") as f:
        f.write(encode(settings))


def read_prefs(config_home):
    with open(os.path.join(config_home, FILE_NAME), "rb") as f:
        return decode(f.read())
