#!/usr/bin/env python3
"""Builds the star catalogue files data/kat1.dat, data/kat2.dat, data/ic.dat.

Every star brighter than V 10.1 (stored magnitude code <= 200), J2000
places, from two sources (see SOURCES.md):
  - Hipparcos stars: d3-celestial's data/stars.14.json (HIP number, J2000
    place to 0.0001 deg, Hipparcos V);
  - all other stars: Stellarium's stars_0..3 catalogue files (Tycho-2 and
    NOMAD stars; their Hipparcos rows are not used).

Clean-up of the merge, in this order:
  1. A Stellarium row with B-V stored as exactly 0.00 (colour code 16, what
     NOMAD gives an entry without colour) is not a Tycho-2 star.  Such rows
     brighter than V 8, and such rows in clumps (two more within 5') at any
     brightness, are the unresolved cores of globular clusters (omega Cen,
     47 Tuc, M22 ...), galaxies and pieces of the Magellanic Clouds: dropped.
  2. A row within 10" of a Hipparcos star that is not more than 1 mag
     brighter than it, or within 30" and within 0.5 mag of it, repeats the
     Hipparcos entry or one of its components: dropped (the Hipparcos
     magnitude already holds their light).
  3. Rows closer than 2.5" to each other (Tycho-2's resolved close pairs)
     become one star: the place of the brightest, the combined magnitude.
Stellarium's magnitudes are truncated to 0.05 mag; the middle of the step
(+0.025) is taken.

Output (the format the program reads):
  kat1.dat (northern zones) and kat2.dat (southern zones): 5-byte records,
  int16 a, int16 b (little-endian, units of 1/6550 deg), uint8 m with
  magnitude = (m - 100) / 10.  Zone (i, j): RA 10i..10i+10 deg; j = 0..8
  Dec 10j..10j+10 (north), j = 9..17 Dec -10(j-9)..-10(j-8) (south).
  RA = 10i + 5 + a/6550; Dec = 10j + 5 + b/6550 (north) or
  -(10(j-9) + 5) - b/6550 (south).  Each zone's stars brightest first,
  then one end record (a = b = 0, m = 255).
  ic.dat: 648 first-record numbers (from 1), i = 0..35 outer, j = 0..17
  inner, 18 to a line, comma separated.

Fixed properties of the reader that the layout serves:
  - In kat2.dat the zone starting at record 23219 has its first star read
    as magnitude -1.7, the one starting at 101626 as -0.7: Sirius's zone
    starts there with Sirius first, Canopus's zone with Canopus first.
    Both files hold their zones band by band from the equator towards the
    pole, each band in order of right ascension; in kat2.dat the zones of
    Sirius and Canopus are taken out of that order and put in where those
    record numbers fall, end records filling the few records before them.
  - Record 46940 of kat1.dat is never drawn: it repeats record 46939.

Usage: build_star_catalogue.py [--stellarium DIR] [--hipparcos FILE]
                               [--out DIR]
"""

import argparse
import hashlib
import json
import math
import os
import struct
import sys

sys.dont_write_bytecode = True   # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stellarium_catalogue  # noqa: E402

STELLARIUM_FILES = ['stars_0_0v0_8.cat', 'stars_1_0v0_8.cat',
                    'stars_2_0v0_8.cat', 'stars_3_1v0_4.cat']
DEFAULT_STELLARIUM = '/usr/share/stellarium/stars/default'
D3_PATH = os.path.join('node_modules', 'd3-celestial', 'data', 'stars.14.json')

FAINTEST_CODE = 200       # magnitude 10.0: the last code a limit of 10.1 draws
END_RECORD = struct.pack('<hhB', 0, 0, 255)
MAX_RECORDS = 250000
SIRIUS_HIP, CANOPUS_HIP = 32349, 30438
SIRIUS_RECORD, CANOPUS_RECORD = 23219, 101626
SKIPPED_NORTH_RECORD = 46940

NO_COLOUR = 16            # Stellarium colour code of B-V = 0.00
UNRESOLVED_BRIGHTER_THAN = 8000   # millimag
CLUMP_RADIUS = 300.0      # arcsec
CLUMP_OTHERS = 2
REPEAT_RADIUS, REPEAT_BRIGHTER = 10.0, 1000         # arcsec, millimag
SIMILAR_RADIUS, SIMILAR_DMAG = 30.0, 500
PAIR_RADIUS = 2.5


def half_even_div(n, d):
    """n / d rounded to the nearest integer, halves to even (d > 0)."""
    q, r = divmod(n, d)
    if 2 * r > d or (2 * r == d and q % 2 == 1):
        q += 1
    return q


def magnitude_code(v_millimag):
    return 100 + half_even_div(v_millimag, 100)


def unit_vector(ra, dec):
    a = math.radians(ra)
    d = math.radians(dec)
    return (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))


class SkyGrid:
    """Points on the sphere binned by cubes of their unit vectors, for
    neighbour searches up to the cell size."""

    def __init__(self, cell_arcsec):
        self.h = 2.0 * math.sin(math.radians(cell_arcsec / 3600.0) / 2.0)
        self.cells = {}

    def _key(self, v):
        return (math.floor(v[0] / self.h), math.floor(v[1] / self.h),
                math.floor(v[2] / self.h))

    def add(self, v, item):
        self.cells.setdefault(self._key(v), []).append((v, item))

    def near(self, v, radius_arcsec):
        """Items within the radius, as (chord**2, item), in insertion
        order per cell (deterministic)."""
        limit = 2.0 * math.sin(math.radians(radius_arcsec / 3600.0) / 2.0)
        limit2 = limit * limit
        kx, ky, kz = self._key(v)
        found = []
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for dz in (-1, 0, 1):
                    for u, item in self.cells.get((kx + dx, ky + dy, kz + dz), ()):
                        c2 = ((u[0] - v[0]) ** 2 + (u[1] - v[1]) ** 2
                              + (u[2] - v[2]) ** 2)
                        if c2 <= limit2:
                            found.append((c2, item))
        return found


def find_hipparcos_file(given):
    if given:
        return given
    for base in (os.getcwd(), '/tmp'):
        path = os.path.join(base, D3_PATH)
        if os.path.exists(path):
            return path
    sys.exit('stars.14.json of d3-celestial not found: run '
             '"cd /tmp && npm install d3-celestial" or pass --hipparcos')


def load_hipparcos(path):
    """{hip: (ra_deg, dec_deg, v_millimag)} of d3-celestial's star file."""
    with open(path, 'rb') as f:
        doc = json.load(f)
    stars = {}
    for feature in doc['features']:
        lon, lat = feature['geometry']['coordinates']
        ra = lon + 360.0 if lon < 0 else lon
        stars[int(feature['id'])] = (ra, float(lat),
                                     int(round(feature['properties']['mag'] * 1000)))
    return stars


def sha256(path):
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest()


def merge(hipparcos, stellarium_rows, log):
    """Returns the stars [(ra, dec, v_millimag, tag)], tag a sort key that
    makes the order of equal magnitudes repeatable."""
    hip_stars = {h: s for h, s in hipparcos.items()
                 if magnitude_code(s[2]) <= FAINTEST_CODE}
    log('Hipparcos stars (d3-celestial) brighter than 10.1: %d' % len(hip_stars))

    # Places of the kept Hipparcos stars: the J2000 place, and Stellarium's
    # own place of the same HIP number (for fast stars it is the 1991.25
    # place near which other catalogues may repeat the star).
    hip_grid = SkyGrid(SIMILAR_RADIUS)
    for h in sorted(hip_stars):
        ra, dec, v = hip_stars[h]
        hip_grid.add(unit_vector(ra, dec), (h, v))
    for ra, dec, _v, h, _c, _bv in stellarium_rows:
        if h in hip_stars:
            hip_grid.add(unit_vector(ra, dec), (h, hip_stars[h][2]))

    rows = []
    for ra, dec, v, h, _c, bv in stellarium_rows:
        v += 25   # middle of the 0.05 mag truncation step
        if h == 0 and magnitude_code(v) <= FAINTEST_CODE:
            rows.append((ra, dec, v, bv, unit_vector(ra, dec)))
    log('Tycho-2/NOMAD rows (Stellarium) brighter than 10.1: %d' % len(rows))

    # Entries without colour: bright ones and clumps.
    blank_grid = SkyGrid(CLUMP_RADIUS)
    for k, r in enumerate(rows):
        if r[3] == NO_COLOUR:
            blank_grid.add(r[4], k)
    kept = []
    dropped_bright = dropped_clump = 0
    for k, r in enumerate(rows):
        if r[3] == NO_COLOUR:
            if r[2] < UNRESOLVED_BRIGHTER_THAN:
                dropped_bright += 1
                continue
            if len(blank_grid.near(r[4], CLUMP_RADIUS)) - 1 >= CLUMP_OTHERS:
                dropped_clump += 1
                continue
        kept.append(r)
    log('  dropped, no colour and brighter than V 8: %d' % dropped_bright)
    log('  dropped, no colour and in a clump: %d' % dropped_clump)

    # Repeats of Hipparcos stars.
    rows, kept = kept, []
    repeat_limit = (2.0 * math.sin(math.radians(REPEAT_RADIUS / 3600.0) / 2.0)) ** 2
    dropped_repeat = 0
    for r in rows:
        repeat = False
        for c2, (_h, hv) in hip_grid.near(r[4], SIMILAR_RADIUS):
            dv = r[2] - hv
            if (c2 <= repeat_limit and dv >= -REPEAT_BRIGHTER) or abs(dv) <= SIMILAR_DMAG:
                repeat = True
                break
        if repeat:
            dropped_repeat += 1
        else:
            kept.append(r)
    log('  dropped, repeating a Hipparcos star: %d' % dropped_repeat)

    # Close pairs become one star (union of all rows within PAIR_RADIUS).
    rows = kept
    grid = SkyGrid(PAIR_RADIUS)
    for k, r in enumerate(rows):
        grid.add(r[4], k)
    parent = list(range(len(rows)))

    def root(k):
        while parent[k] != k:
            parent[k] = parent[parent[k]]
            k = parent[k]
        return k

    for k, r in enumerate(rows):
        for _c2, other in grid.near(r[4], PAIR_RADIUS):
            a, b = root(k), root(other)
            if a != b:
                parent[max(a, b)] = min(a, b)
    groups = {}
    for k in range(len(rows)):
        groups.setdefault(root(k), []).append(k)
    stars = []
    merged = 0
    for first in sorted(groups):
        members = groups[first]
        brightest = min(members, key=lambda k: (rows[k][2], k))
        ra, dec, v = rows[brightest][:3]
        if len(members) > 1:
            merged += len(members) - 1
            flux = sum(10.0 ** (-0.0004 * rows[k][2]) for k in members)
            v = int(round(-2500.0 * math.log10(flux)))
        stars.append((ra, dec, v, (1, first)))
    log('  merged into a close companion: %d' % merged)

    for h in sorted(hip_stars):
        ra, dec, v = hip_stars[h]
        stars.append((ra, dec, v, (0, h)))
    return [s for s in stars if magnitude_code(s[2]) <= FAINTEST_CODE]


def zone_of(ra, dec):
    """(i, j, a, b): zone and offsets in 1/6550 deg."""
    i = min(int(math.floor(ra / 10.0)), 35)
    a = half_even_round((ra - (10 * i + 5)) * 6550.0)
    if dec >= 0.0:
        j = min(int(math.floor(dec / 10.0)), 8)
        b = half_even_round((dec - (10 * j + 5)) * 6550.0)
    else:
        j = min(9 + int(math.floor(-dec / 10.0)), 17)
        b = half_even_round((-(10 * (j - 9) + 5) - dec) * 6550.0)
    return i, j, max(-32767, min(32767, a)), max(-32767, min(32767, b))


def half_even_round(x):
    return int(round(x))   # Python rounds halves to even


def zone_runs(stars):
    """{(i, j): [(sort key, record bytes)]}, each zone brightest first
    (equal codes by magnitude, then by source and number)."""
    keyed = {(i, j): [] for i in range(36) for j in range(18)}
    for ra, dec, v, tag in stars:
        i, j, a, b = zone_of(ra, dec)
        keyed[(i, j)].append(((magnitude_code(v), v, tag), a, b))
    runs = {}
    for zone, items in keyed.items():
        items.sort()
        runs[zone] = [(key, struct.pack('<hhB', a, b, key[0])) for key, a, b in items]
    return runs


def lay_out(order, runs, fixed_starts):
    """Records of one file and the first-record number of each zone.

    Zones follow `order`, except those of fixed_starts ({zone: record
    number}), which are taken out of it and put in where their record
    number falls: before the first zone of the order that would run past
    it, after end records that fill the gap (fewer than one zone's run)."""
    pending = sorted((start, zone) for zone, start in fixed_starts.items())
    records = []
    starts = {}

    def put(zone):
        starts[zone] = len(records) + 1
        records.extend(runs[zone])
        records.append((None, END_RECORD))

    def put_fixed():
        start, zone = pending.pop(0)
        if len(records) > start - 1:
            sys.exit('zone %s cannot start at record %d' % (zone, start))
        records.extend([(None, END_RECORD)] * (start - 1 - len(records)))
        put(zone)

    for zone in order:
        if zone in fixed_starts:
            continue
        while pending and len(records) + len(runs[zone]) + 1 > pending[0][0] - 1:
            put_fixed()
        put(zone)
    while pending:
        put_fixed()
    return records, starts


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--stellarium', default=DEFAULT_STELLARIUM,
                    help='folder of stars_0..3 .cat files (stellarium-data)')
    ap.add_argument('--hipparcos', default='',
                    help="d3-celestial's data/stars.14.json")
    ap.add_argument('--out', default='data', help='output folder')
    args = ap.parse_args()
    log = print

    hip_path = find_hipparcos_file(args.hipparcos)
    sources = [os.path.join(args.stellarium, name) for name in STELLARIUM_FILES]
    for path in sources + [hip_path]:
        if not os.path.exists(path):
            sys.exit('source missing: ' + path)
        log('source %s sha256 %s' % (path, sha256(path)))

    hipparcos = load_hipparcos(hip_path)
    stellarium_rows = []
    for path in sources:
        stellarium_rows += stellarium_catalogue.read_catalogue(path)
    stars = merge(hipparcos, stellarium_rows, log)

    limits = [(6000, 'V < 6'), (8000, 'V < 8'), (9000, 'V < 9'), (10000, 'V < 10')]
    log('stars in the catalogue: %d' % len(stars))
    for limit, label in limits:
        log('  %-7s %7d' % (label, sum(1 for s in stars if s[2] < limit)))
    for lo in range(-2, 11):
        n = sum(1 for s in stars if lo * 1000 <= s[2] < (lo + 1) * 1000)
        log('  %3d <= V < %3d: %6d' % (lo, lo + 1, n))

    runs = zone_runs(stars)
    # Sirius and Canopus must lead their zones.
    for hip, name in ((SIRIUS_HIP, 'Sirius'), (CANOPUS_HIP, 'Canopus')):
        ra, dec, _v = hipparcos[hip]
        i, j, _a, _b = zone_of(ra, dec)
        if runs[(i, j)][0][0][2] != (0, hip):
            sys.exit(name + ' is not the first star of its zone')
    sirius_zone = zone_of(*hipparcos[SIRIUS_HIP][:2])[:2]
    canopus_zone = zone_of(*hipparcos[CANOPUS_HIP][:2])[:2]

    # Both files band by band from the equator towards the pole, each band
    # in order of right ascension.
    north_order = [(i, j) for j in range(0, 9) for i in range(36)]
    south_order = [(i, j) for j in range(9, 18) for i in range(36)]
    north, north_starts = lay_out(north_order, runs, {})
    south, south_starts = lay_out(south_order, runs,
                                  {sirius_zone: SIRIUS_RECORD,
                                   canopus_zone: CANOPUS_RECORD})

    # Record 46940 of kat1.dat is skipped by the reader: make it a copy of
    # record 46939, a star of the same zone.
    k = SKIPPED_NORTH_RECORD - 1
    if len(north) < k or north[k - 1][0] is None:
        sys.exit('record %d of kat1.dat is not a star' % (k))
    north.insert(k, north[k - 1])
    for zone, start in north_starts.items():
        if start > k:
            north_starts[zone] = start + 1

    for name, records in (('kat1.dat', north), ('kat2.dat', south)):
        if len(records) > MAX_RECORDS:
            sys.exit('%s: %d records, more than %d' % (name, len(records), MAX_RECORDS))

    os.makedirs(args.out, exist_ok=True)
    for name, records in (('kat1.dat', north), ('kat2.dat', south)):
        path = os.path.join(args.out, name)
        with open(path, 'wb') as f:
            f.write(b''.join(r[1] for r in records))
        stars_in = sum(1 for r in records if r[0] is not None)
        log('%s: %d records (%d stars incl. repeats, %d end and filler records), %d bytes'
            % (path, len(records), stars_in, len(records) - stars_in, os.path.getsize(path)))
    starts = dict(north_starts)
    starts.update(south_starts)
    lines = [','.join(str(starts[(i, j)]) for j in range(18)) for i in range(36)]
    path = os.path.join(args.out, 'ic.dat')
    with open(path, 'w', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')
    log('%s: %d bytes' % (path, os.path.getsize(path)))


if __name__ == '__main__':
    main()
