#!/usr/bin/env python3
"""Builds data/tracks.tab, the radiant tracks of the showers, from
tools/radiant_tracks/radiants.csv (the radiant list of the imo-vmdb project,
MIT licence: LICENSE.imo-vmdb.txt beside this file).

    python3 tools/radiant_tracks/make_radiant_tracks.py           # write the file
    python3 tools/radiant_tracks/make_radiant_tracks.py --check   # compare, write nothing

The source gives each shower's radiant (J2000, whole degrees) on dates of the
year, mostly every five days as in Table 6 of the IMO Meteor Shower Calendar.
Each date becomes the Sun's longitude at 0h UT of that date in 2026
(TRACK_YEAR; the December dates of a track over the year end in 2025), so that the program can place the radiant by the solar
longitude of any year. Run from anywhere; standard library only.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SOURCE = os.path.join(HERE, "radiants.csv")
OUTPUT = os.path.join(ROOT, "data", "tracks.tab")
# The program's shower table (built by tools/showers): only its showers get
# a track, and only where the track meets their radiant at maximum.
SHOWER_TABLE = os.path.join(ROOT, "data", "showers.tab")

# The Sun's longitude and the Julian day are the shower table's (Meeus,
# Astronomical Algorithms, ch. 7 and 25), so both files share one series.
sys.path.insert(0, os.path.join(ROOT, "tools", "showers"))
from make_showers_tab import julian_day, sun_longitude_j2000  # noqa: E402

# The dates of Table 6 hold for the calendar's own year; a date's solar
# longitude moves by up to 0.7 degree over the leap-year cycle. 2026 lies
# near the middle of that range and is the year of the calendar whose
# Table 6 the tests compare with.
TRACK_YEAR = 2026

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
MONTH_OFFSET = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334]  # common year
MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]

# A point dated this many days or more from every other point of its shower
# cannot belong to its track: the source has two such rows (the eta-Lyrids
# on 5 March, the alpha-Capricornids on 5 May), evidently misdated.
LONE_POINT_DAYS = 30

# A track that passes further than this from the shower table's radiant at
# the maximum (at the table's solar longitude) follows another radiant than
# the one the program shows for that code, and is left out. The tracks kept
# pass within 1.9 degrees; the two left out (COM, PHO) 18 and 26 degrees away.
MOST_DEGREES_FROM_MAXIMUM = 3.0

# What the program keeps at most (showers/radiant_tracks.h).
MOST_TRACKS = 64
MOST_POINTS = 64

HEADER = """\
# Vespera radiant tracks: the radiant of each shower on dates along its track,
# from the imo-vmdb radiant list (IMO Meteor Shower Calendar, Table 6 style).
# Columns: shower code; date (month, day); solar longitude of 0h UT on that
# date in 2026 (December 2025 for a track over the year end), degrees
# (J2000.0); right ascension and declination of the radiant, whole degrees
# (J2000.0). Each shower's points in date order from the start of its track;
# the showers of showers.tab whose track passes their radiant at maximum.
# Built by tools/radiant_tracks/make_radiant_tracks.py.
"""


def fail(msg):
    sys.stderr.write("make_radiant_tracks: %s\n" % msg)
    sys.exit(1)


def read_source():
    """{code: [(doy, month, day, ra, dec), ...]} from the semicolon-separated list."""
    tracks = {}
    with open(SOURCE, encoding="ascii") as f:
        lines = f.read().splitlines()
    if not lines or lines[0].split(";") != ["shower", "ra", "dec", "day", "month"]:
        fail("radiants.csv: unexpected heading %r" % (lines[0] if lines else ""))
    for number, line in enumerate(lines[1:], 2):
        where = "radiants.csv:%d" % number
        cells = line.split(";")
        if len(cells) != 5:
            fail("%s: %d columns" % (where, len(cells)))
        code = cells[0]
        if len(code) != 3 or not code.isalnum() or not code.isupper():
            fail("%s: bad code %r" % (where, code))
        ra, dec, day, month = (int(c) for c in cells[1:])
        if not 0 <= ra < 360 or not -90 <= dec <= 90:
            fail("%s: radiant %d %d out of range" % (where, ra, dec))
        if not 1 <= month <= 12 or not 1 <= day <= MONTH_DAYS[month - 1]:
            fail("%s: bad date %d.%d." % (where, day, month))
        tracks.setdefault(code, []).append((MONTH_OFFSET[month - 1] + day, month, day, ra, dec))
    return tracks


def read_shower_table():
    """{code: (lambda, ra, dec)} at the maximum, from the fixed columns of
    showers.tab (rows after the counts, the title and the heading)."""
    table = {}
    with open(SHOWER_TABLE, encoding="ascii") as f:
        rows = f.read().splitlines()[3:]
    for row in rows:
        try:
            table[row[20:23]] = (float(row[45:51]), float(row[52:55]), float(row[56:59]))
        except ValueError:
            pass  # the spare row of dashes
    return table


def place_at(points, lam):
    """Radiant (ra, dec) at solar longitude lam along [(lam, ra, dec), ...],
    linear between the points, the end segments' slope beyond them: the
    program's rule (showers/radiant_tracks.cpp)."""
    at = [0.0]
    for a, b in zip(points, points[1:]):
        at.append(at[-1] + (b[0] - a[0]) % 360.0)
    x = (lam - points[0][0]) % 360.0
    if x > at[-1] and x - at[-1] > 360.0 - x:
        x -= 360.0
    i = 0
    while i + 2 < len(points) and x > at[i + 1]:
        i += 1
    a, b = points[i], points[i + 1]
    f = (x - at[i]) / (at[i + 1] - at[i])
    return (a[1] + math.remainder(b[1] - a[1], 360.0) * f) % 360.0, a[2] + (b[2] - a[2]) * f


def degrees_apart(ra1, dec1, ra2, dec2):
    ra1, dec1, ra2, dec2 = (math.radians(v) for v in (ra1, dec1, ra2, dec2))
    c = math.sin(dec1) * math.sin(dec2) + math.cos(dec1) * math.cos(dec2) * math.cos(ra1 - ra2)
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def day_gap(a, b):
    """Days between two days of the year, the shorter way round."""
    d = abs(a - b) % 365
    return min(d, 365 - d)


def along_track(code, points, notes):
    """The points without lone ones, in date order from the start of the track:
    the track starts after the longest gap between dates round the year."""
    kept = []
    for i, p in enumerate(points):
        others = [q for j, q in enumerate(points) if j != i]
        if others and min(day_gap(p[0], q[0]) for q in others) >= LONE_POINT_DAYS:
            notes.append("dropped %s %s %d %d %+d: no other point within %d days"
                         % (code, MONTHS[p[1] - 1], p[2], p[3], p[4], LONE_POINT_DAYS))
            continue
        kept.append(p)
    kept.sort()
    if len({p[0] for p in kept}) != len(kept):
        fail("%s: two points on one date" % code)
    if len(kept) < 2:
        return kept
    gaps = [((kept[(i + 1) % len(kept)][0] - kept[i][0]) % 365, i) for i in range(len(kept))]
    start = (max(gaps)[1] + 1) % len(kept)
    return kept[start:] + kept[:start]


def build():
    tracks = read_source()
    table = read_shower_table()
    lines = [HEADER]
    notes = []
    total = 0
    kept = 0
    for code in sorted(tracks):
        points = along_track(code, tracks[code], notes)
        if len(points) > MOST_POINTS:
            fail("%s: %d points; the program keeps %d" % (code, len(points), MOST_POINTS))
        if code not in table:
            notes.append("left out %s: no row in showers.tab" % code)
            continue
        if len(points) < 2:
            notes.append("left out %s: a single point" % code)
            continue
        span = 0.0
        previous = None
        rows = []
        # A track over the year end starts in December of the year before.
        wraps = any(b[0] < a[0] for a, b in zip(points, points[1:]))
        year = TRACK_YEAR - 1 if wraps else TRACK_YEAR
        last_doy = 0
        for doy, month, day, ra, dec in points:
            if doy < last_doy:
                year += 1
            last_doy = doy
            lam = sun_longitude_j2000(julian_day(year, month, day))
            text = "%.2f" % lam
            if text == "360.00":
                text = "0.00"
            if previous is not None:
                step = (float(text) - previous) % 360.0
                if not 0.0 < step < 180.0:
                    fail("%s: %s %d does not follow on along the track" % (code, MONTHS[month - 1], day))
                span += step
            previous = float(text)
            rows.append((float(text), ra, dec, "%s %s %02d %6s %3d %+03d\n"
                         % (code, MONTHS[month - 1], day, text, ra, dec)))
        if span >= 360.0:
            fail("%s: the track runs round the whole year" % code)
        lam, ra, dec = table[code]
        apart = degrees_apart(ra, dec, *place_at(rows, lam))
        if apart > MOST_DEGREES_FROM_MAXIMUM:
            notes.append("left out %s: %.1f degrees from the radiant at maximum in showers.tab"
                         % (code, apart))
            continue
        lines += [r[3] for r in rows]
        total += len(rows)
        kept += 1
    if kept > MOST_TRACKS:
        fail("%d tracks; the program keeps %d" % (kept, MOST_TRACKS))
    return "".join(lines), kept, total, notes


def main():
    check = "--check" in sys.argv[1:]
    text, showers, points, notes = build()
    data = text.encode("ascii")
    if check:
        try:
            with open(OUTPUT, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            fail("out of date: %s" % os.path.relpath(OUTPUT, ROOT))
        return
    with open(OUTPUT, "wb") as f:
        f.write(data)
    for note in notes:
        print(note)
    print("tracks.tab: %d showers, %d points" % (showers, points))


if __name__ == "__main__":
    main()
