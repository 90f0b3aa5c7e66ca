#!/usr/bin/env python3
"""Writes film.mpg: one second (25 frames, 64 x 48) of MPEG-1 video in an MPEG-1 program stream, no audio.

Every frame is an intra picture of flat 16 x 16 macroblocks (DC coefficients only): the frame is orange
with a blue square that moves one macroblock to the right every few frames.
"""
import struct
import sys

WIDTH, HEIGHT, FRAMES, RATE = 64, 48, 25, 25
ORANGE, BLUE = (255, 128, 0), (0, 0, 255)

LUMA_DC = ["100", "00", "01", "101", "110", "1110", "11110", "111110", "1111110"]
CHROMA_DC = ["00", "01", "10", "110", "1110", "11110", "111110", "1111110", "11111110"]


class Bits:
    def __init__(self):
        self.bits = []

    def put(self, value, count):
        self.bits.extend((value >> (count - 1 - i)) & 1 for i in range(count))

    def code(self, text):
        self.bits.extend(int(c) for c in text)

    def align(self):
        while len(self.bits) % 8:
            self.bits.append(0)

    def start(self, code):
        self.align()
        self.put(0x000001, 24)
        self.put(code, 8)

    def data(self):
        self.align()
        return bytes(int("".join(map(str, self.bits[i:i + 8])), 2) for i in range(0, len(self.bits), 8))


def ycbcr(rgb):
    r, g, b = rgb
    y = 16 + (65.738 * r + 129.057 * g + 25.064 * b) / 256
    cb = 128 + (-37.945 * r - 74.494 * g + 112.439 * b) / 256
    cr = 128 + (112.439 * r - 94.154 * g - 18.285 * b) / 256
    return [int(round(v)) for v in (y, cb, cr)]


def dc(bits, table, diff):
    size = abs(diff).bit_length()
    bits.code(table[size])
    if size:
        bits.put(diff if diff > 0 else diff + (1 << size) - 1, size)


def picture(bits, number):
    bits.start(0x00)
    bits.put(number % 1024, 10)
    bits.put(1, 3)  # intra picture
    bits.put(0xFFFF, 16)
    bits.put(0, 1)
    square = (number * 4 // FRAMES, 1)
    for row in range(HEIGHT // 16):
        bits.start(row + 1)
        bits.put(8, 5)  # quantiser scale
        bits.put(0, 1)
        past = [128, 128, 128]
        for column in range(WIDTH // 16):
            colour = ycbcr(BLUE if (column, row) == square else ORANGE)
            bits.code("1")  # address increment 1
            bits.code("1")  # intra, no quantiser change
            for block in range(6):
                part = 0 if block < 4 else block - 3
                dc(bits, LUMA_DC if part == 0 else CHROMA_DC, colour[part] - past[part])
                past[part] = colour[part]
                bits.code("10")  # end of block


def video():
    bits = Bits()
    bits.start(0xB3)
    bits.put(WIDTH, 12)
    bits.put(HEIGHT, 12)
    bits.put(1, 4)  # square pixels
    bits.put(3, 4)  # 25 frames per second
    bits.put(0x3FFFF, 18)
    bits.put(1, 1)
    bits.put(20, 10)
    bits.put(0, 3)
    bits.start(0xB8)
    bits.put(0, 1)
    bits.put(0, 11)
    bits.put(1, 1)
    bits.put(0, 12)
    bits.put(1, 1)  # closed group
    bits.put(0, 1)
    frames = []
    for number in range(FRAMES):
        picture(bits, number)
        frames.append(bits.data())
        bits = Bits()
    frames[-1] += bytes([0, 0, 1, 0xB7])
    return frames


def timestamp(prefix, value):
    return bytes([prefix << 4 | ((value >> 29) & 0x0E) | 1, (value >> 22) & 0xFF, ((value >> 14) & 0xFE) | 1,
                  (value >> 7) & 0xFF, ((value << 1) & 0xFE) | 1])


def pack(clock):
    mux_rate = 2000
    return b"\x00\x00\x01\xBA" + timestamp(2, clock) + bytes(
        [0x80 | (mux_rate >> 15), (mux_rate >> 7) & 0xFF, ((mux_rate << 1) & 0xFE) | 1])


def system_header():
    body = bytes([0x80, 0x07, 0xD1, 0x02, 0xE1, 0xFF, 0xE0, 0xE0, 0x2E])
    return b"\x00\x00\x01\xBB" + struct.pack(">H", len(body)) + body


def program_stream():
    out = bytearray()
    for number, frame in enumerate(video()):
        clock = number * 90000 // RATE
        out += pack(clock)
        if number == 0:
            out += system_header()
        header = timestamp(2, clock + 9000)
        out += b"\x00\x00\x01\xE0" + struct.pack(">H", len(header) + len(frame)) + header + frame
    return bytes(out + b"\x00\x00\x01\xB9")


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "film.mpg", "wb") as file:
        file.write(program_stream())
