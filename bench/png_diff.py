#!/usr/bin/env python3
"""Compares two pictures of the same size, as the frame budget's picture check
does: the mean absolute difference over the colour channels (in 1/255) and
the share of pixels whose largest channel difference exceeds a threshold
(24/255 unless given). Optionally writes the difference as a picture: black
where equal, brighter where they differ (x4), red where over the threshold.

  bench/png_diff.py BEFORE.png AFTER.png [DIFF.png] [--threshold=24]

Reads 8-bit, non-interlaced greyscale, RGB and RGBA PNG files with the
standard library only. Exit 0, or 2 when a file cannot be read or the sizes
differ.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, hdr = 8, [], None
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            hdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if hdr is None:
        raise ValueError(f"{path}: no IHDR chunk")
    w, h, depth, ctype, _, _, interlace = hdr
    channels = {0: 1, 2: 3, 6: 4}.get(ctype)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit non-interlaced grey, RGB or RGBA pictures are read")
    raw = zlib.decompress(b"".join(idat))
    stride = w * channels
    out = bytearray(h * stride)
    prev = bytearray(stride)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if ftype == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif ftype == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif ftype == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ftype == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    # As RGB.
    if channels == 3:
        rgb = bytes(out)
    elif channels == 4:
        rgb = bytes(b for i in range(0, len(out), 4) for b in out[i:i + 3])
    else:
        rgb = bytes(v for v in out for _ in range(3))
    return w, h, rgb


def write_png(path, w, h, rgb):
    raw = b"".join(b"\x00" + rgb[y * w * 3:(y + 1) * w * 3] for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main(argv):
    threshold = 24
    paths = []
    for a in argv[1:]:
        if a.startswith("--threshold="):
            threshold = int(a.split("=", 1)[1])
        else:
            paths.append(a)
    if len(paths) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        wa, ha, a = read_png(paths[0])
        wb, hb, b = read_png(paths[1])
    except (OSError, ValueError, zlib.error) as e:
        print(f"png_diff: {e}", file=sys.stderr)
        return 2
    if (wa, ha) != (wb, hb):
        print(f"png_diff: {paths[0]} is {wa}x{ha}, {paths[1]} is {wb}x{hb}", file=sys.stderr)
        return 2
    total = 0
    over = 0
    diff = bytearray(len(a))
    for i in range(0, len(a), 3):
        d0, d1, d2 = abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])
        total += d0 + d1 + d2
        m = max(d0, d1, d2)
        if m > threshold:
            over += 1
            diff[i], diff[i + 1], diff[i + 2] = 255, 40, 40
        else:
            v = min(255, m * 4)
            diff[i] = diff[i + 1] = diff[i + 2] = v
    pixels = wa * ha
    mean = total / (3 * pixels)
    print(f"mean_abs={mean:.3f}/255 over_{threshold}={100.0 * over / pixels:.3f}% pixels={pixels}")
    if len(paths) == 3:
        write_png(paths[2], wa, ha, bytes(diff))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
