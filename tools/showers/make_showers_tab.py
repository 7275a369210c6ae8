#!/usr/bin/env python3
"""Builds data/showers.tab from tools/showers/showers_source.txt.

    python3 tools/showers/make_showers_tab.py           # write both outputs
    python3 tools/showers/make_showers_tab.py --check   # compare, write nothing

Outputs (byte for byte the same on every run):
  data/showers.tab                    the fixed-column shower table
  tests/data/showers_reference.csv    every shower row's values as the source
                                      gives them, for the reader's test

Run from anywhere; paths are taken relative to the repository root. Python 3
standard library only.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SOURCE = os.path.join(HERE, "showers_source.txt")
TABLE = os.path.join(ROOT, "data", "showers.tab")
REFERENCE = os.path.join(ROOT, "tests", "data", "showers_reference.csv")

# Dates given as a solar longitude are placed in the year of the calendar the
# values come from (maxima of the IMO list: the 2027 edition, whose dates hold
# for 2027 only).
REFERENCE_YEAR = 2027

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
MONTH_OFFSET = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334]  # common year
MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]

TITLE = ("Vespera meteor shower table: IMO Meteor Shower Calendars 2027 and 2026 working lists"
         " - IAU MDC established showers - custom radiant XXX")
MAX_ROWS = 64          # showers the program's table holds
MAX_ACTIVE = 12        # radiants one date may show
ROW_WIDTH = 82


def fail(msg):
    sys.stderr.write("make_showers_tab: %s\n" % msg)
    sys.exit(1)


# --- the Sun's longitude (J. Meeus, Astronomical Algorithms, 2nd ed., ch. 25,
# low accuracy: about 0.01 degree) ------------------------------------------

def julian_day(year, month, day):
    """Julian day of 0h UT on a Gregorian date (Meeus ch. 7)."""
    if month <= 2:
        year -= 1
        month += 12
    a = year // 100
    b = 2 - a + a // 4
    return math.floor(365.25 * (year + 4716)) + math.floor(30.6001 * (month + 1)) + day + b - 1524.5


def sun_longitude_j2000(jd):
    """Geometric longitude of the Sun, degrees, referred to the equinox J2000.0."""
    t = (jd - 2451545.0) / 36525.0
    l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t
    m = math.radians(357.52911 + 35999.05029 * t - 0.0001537 * t * t)
    c = ((1.914602 - 0.004817 * t - 0.000014 * t * t) * math.sin(m)
         + (0.019993 - 0.000101 * t) * math.sin(2 * m) + 0.000289 * math.sin(3 * m))
    year = 2000.0 + t * 100.0
    return (l0 + c - 0.01397 * (year - 2000.0)) % 360.0


def date_of_longitude(lam):
    """(month, day) of the UT day in REFERENCE_YEAR during which the Sun reaches lam."""
    lam %= 360.0
    for doy in range(365):
        month = next(m for m in range(12, 0, -1) if MONTH_OFFSET[m - 1] <= doy)
        day = doy - MONTH_OFFSET[month - 1] + 1
        jd = julian_day(REFERENCE_YEAR, month, day)
        a, b = sun_longitude_j2000(jd), sun_longitude_j2000(jd + 1.0)
        if (lam - a) % 360.0 < (b - a) % 360.0:
            return month, day
    fail("no date for solar longitude %s" % lam)


# --- reading the source ------------------------------------------------------

def parse_date(text, where):
    text = text.strip()
    if text.startswith("L="):
        return date_of_longitude(float(text[2:]))
    parts = text.split()
    if len(parts) != 2 or parts[0] not in MONTHS:
        fail("%s: bad date %r" % (where, text))
    month, day = MONTHS.index(parts[0]) + 1, int(parts[1])
    if not 0 <= day <= MONTH_DAYS[month - 1]:
        fail("%s: bad day %r" % (where, text))
    return month, day


def day_of_year(month, day):
    return MONTH_OFFSET[month - 1] + day


def read_source():
    blocks = {"imo": [], "other": [], "daytime": []}
    tracks = {}
    section = None
    with open(SOURCE, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            where = "showers_source.txt:%d" % number
            if not line:
                continue
            if line.startswith("["):
                section = line.strip("[]")
                if section not in blocks and section != "track":
                    fail("%s: unknown section %s" % (where, line))
                continue
            cells = [c.strip() for c in line.split("|")]
            if section == "track":
                points = []
                for cell in cells[1:]:
                    p = cell.split()
                    if len(p) != 4:
                        fail("%s: bad track point %r" % (where, cell))
                    month, day = parse_date(p[0] + " " + p[1], where)
                    points.append((day_of_year(month, day), float(p[2]), float(p[3])))
                tracks[cells[0]] = points
                continue
            if section is None or len(cells) != 14:
                fail("%s: expected 14 fields" % where)
            row = dict(zip(["code", "name", "start", "end", "max", "lambda", "ra", "dec",
                            "dra", "ddec", "v", "r", "zhr", "colour"], cells))
            row["where"] = where
            row["kind"] = {"imo": 1, "other": 2, "daytime": 3}[section]
            blocks[section].append(row)
    return blocks, tracks


def sun_motion(month, day):
    """Degrees of solar longitude the Sun moves during that UT day of REFERENCE_YEAR."""
    jd = julian_day(REFERENCE_YEAR, month, day)
    return (sun_longitude_j2000(jd + 1.0) - sun_longitude_j2000(jd)) % 360.0


def drift_value(text, row):
    """A drift cell in degrees per day: a number, or "<v>/deg" for a source that
    gives the drift per degree of solar longitude (turned into per day with the
    Sun's motion on the day of the maximum)."""
    if text.endswith("/deg"):
        return round(float(text[:-4]) * sun_motion(*row["max_md"]), 2)
    return float(text)


def track_drift(points):
    """Least-squares daily drift (RA, Dec) of Table 6 positions; 0 for one point."""
    if len(points) < 2:
        return 0.0, 0.0
    days, ras, decs = [], [], []
    for i, (d, ra, dec) in enumerate(points):
        if days and d < days[-1]:
            d += 365  # the track passed the year end
        if ras:
            ra = ras[-1] + (ra - ras[-1] + 180.0) % 360.0 - 180.0
        days.append(d)
        ras.append(ra)
        decs.append(dec)
    n = len(days)
    md = sum(days) / n

    def slope(ys):
        my = sum(ys) / n
        return sum((x - md) * (y - my) for x, y in zip(days, ys)) / sum((x - md) ** 2 for x in days)

    return slope(ras), slope(decs)


# --- the fixed columns ---------------------------------------------------------

def fmt_drift(v):
    """Drift in four characters, as many decimals as fit: 1.35, -.45, -1.4."""
    h = int(round(v * 100))
    if h >= 0:
        if h >= 1000:
            fail("drift %s does not fit" % v)
        return "%d.%02d" % (h // 100, h % 100)
    if h > -100:
        return "-.%02d" % -h
    return "%+4.1f" % (h / 100.0)


def fmt_optional(text, width, fmt):
    if text == "-":
        return "-".rjust(width)
    if text == "var":
        return "var".rjust(width)
    return (fmt % float(text)).rjust(width)


def fixed_row(row):
    name = row["name"]
    if len(name) > 20 or "," in name or name[:1] in (" ", '"'):
        fail("%s: name %r does not fit" % (row["where"], name))
    for i in range(1, len(name)):
        if name[i - 1] in " .+-" and name[i] in "123456789":
            fail("%s: %r: the digit after %r reads as a Greek letter one place early"
                 % (row["where"], name, name[i - 1]))
    (sm, sd), (em, ed), (mm, md) = (row["start_md"], row["end_md"], row["max_md"])
    lam = "%.2f" % float(row["lambda"]) if "." in row["lambda"] else row["lambda"]
    text = (name.ljust(20) + row["code"].ljust(3)[:3]
            + " %s %02d %s %02d %s %02d " % (MONTHS[sm - 1], sd, MONTHS[em - 1], ed, MONTHS[mm - 1], md)
            + lam.rjust(6)
            + " %3d %+03d " % (round(float(row["ra"])), round(float(row["dec"])))
            + fmt_drift(row["dra_value"]) + " " + fmt_drift(row["ddec_value"])
            + " %2d " % round(float(row["v"]))
            + fmt_optional(row["r"], 3, "%3.1f") + " "
            + fmt_optional(row["zhr"], 3, "%3.0f")
            + "%2d" % int(row["colour"]))
    if len(text) != ROW_WIDTH:
        fail("%s: row is %d characters: %r" % (row["where"], len(text), text))
    return text


def heading_row():
    text = [" "] * 80
    for col, label in ((1, "Shower"), (21, "Cod"), (25, "Start"), (32, "End"), (39, "Max"),
                       (46, "Sol.L."), (53, "RA"), (57, "Dec"), (61, "dRA"), (66, "dDec"),
                       (71, "V"), (74, "r"), (78, "ZHR")):
        text[col - 1:col - 1 + len(label)] = list(label)
    return "".join(text).rstrip()


def active_on(row, doy):
    s, e = row["start_doy"], row["end_doy"]
    return s <= doy <= e if s <= e else (doy >= s or doy <= e)


def build():
    blocks, tracks = read_source()
    rows = blocks["imo"] + blocks["other"] + blocks["daytime"]
    if len(rows) > MAX_ROWS:
        fail("%d showers, the table holds %d" % (len(rows), MAX_ROWS))
    if not blocks["other"] or blocks["other"][-1]["code"] != "XXX":
        fail("the last other shower must be the custom radiant XXX")
    codes = [r["code"] for r in rows]
    if len(set(codes)) != len(codes):
        fail("a code appears twice")
    for r in rows:
        r["start_md"] = parse_date(r["start"], r["where"])
        r["end_md"] = parse_date(r["end"], r["where"])
        r["max_md"] = parse_date(r["max"], r["where"])
        r["start_doy"] = day_of_year(*r["start_md"])
        r["end_doy"] = day_of_year(*r["end_md"])
        r["max_doy"] = day_of_year(*r["max_md"])
        if r["dra"] == "T6" or r["ddec"] == "T6":
            if r["code"] not in tracks:
                fail("%s: no Table 6 track for %s" % (r["where"], r["code"]))
            dra, ddec = track_drift(tracks[r["code"]])
            r["dra_value"] = round(dra, 2) if r["dra"] == "T6" else drift_value(r["dra"], r)
            r["ddec_value"] = round(ddec, 2) if r["ddec"] == "T6" else drift_value(r["ddec"], r)
        else:
            r["dra_value"] = drift_value(r["dra"], r)
            r["ddec_value"] = drift_value(r["ddec"], r)
        if not 0 <= int(r["colour"]) <= 9:
            fail("%s: colour out of range" % r["where"])
    unused = set(tracks) - set(codes)
    if unused:
        fail("tracks without a shower: %s" % sorted(unused))
    busiest = max(range(1, 366), key=lambda d: sum(active_on(r, d) for r in rows))
    count = sum(active_on(r, busiest) for r in rows)
    if count > MAX_ACTIVE:
        fail("%d showers active on day %d, at most %d fit" % (count, busiest, MAX_ACTIVE))
    # A maximum date should lie within a day of the date the Sun reaches the
    # maximum's solar longitude; a larger gap is a transcription slip.
    for r in rows:
        if r["code"] == "XXX":
            continue
        m, d = date_of_longitude(float(r["lambda"]))
        gap = (day_of_year(m, d) - r["max_doy"] + 182) % 365 - 182
        if abs(gap) > 1:
            fail("%s: maximum %s is %d days from the date of solar longitude %s"
                 % (r["where"], r["max"], gap, r["lambda"]))

    counts = (len(blocks["imo"]), len(blocks["other"]), len(blocks["daytime"]))
    lines = ["%d %d %d" % counts, TITLE, heading_row()]
    lines += [fixed_row(r) for r in rows]
    lines.append("-" * 80)  # spare row after the last shower
    for text in lines[1:]:
        if "," in text or text[:1] in (" ", '"'):
            fail("row %r would not read as one text item" % text)
    table = "".join(t + "\n" for t in lines)

    ref = ["index,kind,code,start_doy,end_doy,max_doy,max_day,max_month,max_lambda,"
           "ra,dec,ra_drift,dec_drift,velocity,pop_index,zhr,colour"]
    for i, r in enumerate(rows, 1):
        num = lambda t: "0" if t in ("-", "var") else repr(float(t))
        ref.append(",".join(str(x) for x in (
            i, r["kind"], r["code"], r["start_doy"], r["end_doy"], r["max_doy"],
            r["max_md"][1], r["max_md"][0], repr(float(r["lambda"])),
            repr(float(r["ra"])), repr(float(r["dec"])), repr(r["dra_value"]),
            repr(r["ddec_value"]), repr(float(r["v"])), num(r["r"]), num(r["zhr"]),
            int(r["colour"]))))
    reference = "".join(t + "\n" for t in ref)
    return table, reference, counts, (busiest, count)


def main():
    check = "--check" in sys.argv[1:]
    table, reference, counts, busiest = build()
    outputs = ((TABLE, table), (REFERENCE, reference))
    if check:
        stale = []
        for path, text in outputs:
            try:
                with open(path, "rb") as f:
                    if f.read() != text.encode("ascii"):
                        stale.append(path)
            except OSError:
                stale.append(path)
        if stale:
            fail("out of date: %s" % ", ".join(os.path.relpath(p, ROOT) for p in stale))
        return
    for path, text in outputs:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(text.encode("ascii"))
    print("showers.tab: %d IMO, %d other, %d daytime showers; busiest day %d with %d active"
          % (counts + busiest))


if __name__ == "__main__":
    main()
