// The five map projections and their inverse for the mouse pointer.
//
// Forward: a right ascension and declination become a whole-pixel point in
// logical window coordinates (origin at the window centre, x to the right,
// y upwards). Inverse: a pointer pixel becomes right ascension,
// declination, azimuth and altitude.
//
// Angles are radians in single precision; azimuth is reckoned from the
// south towards the west (0 = south, pi/2 = west). Inside, every stored
// angle is single precision and the trigonometry runs in double.
//
// Scale R: types 1 to 4 pixels per radian, type 5 the radius of the
// horizon circle in pixels. The forward projection takes R already rounded
// to a whole number (nearest, halves to even); the inverse and the all-sky
// origin take the unrounded value. ProjectionParams carries the unrounded
// value and the overload below rounds it.
#pragma once

// Values of SkyView::projection.
enum ProjectionType : int {
    HorizonView = 1,  // azimuth along x, altitude along y, horizon at y = -330
    ZenithView = 2,   // azimuthal equidistant about the zenith
    Conical = 3,      // simple conic, standard parallel through the centre
    Gnomonic = 4,     // central projection about the view centre
    AllSky = 5,       // visible hemisphere in a circle of radius R
};

struct ScreenPoint {
    int x, y;
};

// What the gnomonic projection returns for a point more than 1000 pixels
// of arc from its centre: far below the window, so lines to it are
// rejected by the callers' length limits.
inline constexpr ScreenPoint OFF_MAP_POINT{0, -10000};

// Projects (ra, dec) for projection `type` (1..5; any other gives (0, 0)).
//   centre_lon    types 1, 2: central azimuth; types 3, 4: centre RA
//   centre_lat    types 3, 4: centre declination
//   latitude      observer latitude (types 1, 2, 5)
//   sidereal_time local sidereal time as an angle (types 1, 2, 5)
//   scale         R, a whole number
//   rotation      types 4 and 5: turn of the picture about the origin
//   origin_x      X0, all types; origin_y Y0, type 5 only
// Pure; allocates nothing.
ScreenPoint project_to_screen(int type, float ra, float dec, float centre_lon,
                              float centre_lat, float latitude, float sidereal_time,
                              float scale, float rotation, int origin_x, int origin_y);

// The view parameters of one redraw.
struct ProjectionParams {
    int type = AllSky;        // projection
    float centre_lon = 0;     // view_centre_lon
    float centre_lat = 0;     // view_centre_lat
    float latitude = 0;       // observer_latitude
    float sidereal_time = 0;  // local_sidereal_time
    float scale = 0;          // map_scale, unrounded
    float rotation = 0;       // map_rotation
    int origin_x = 0;         // map_origin_x
    int origin_y = 0;         // map_origin_y
    // Sines and cosines of latitude and centre_lat, worked out once per
    // view by prepare_projection_trig (projection_params calls it) and
    // used by the forward projection while those fields still hold the
    // values they were worked out for.
    bool trig_ready = false;
    float trig_latitude = 0, trig_centre_lat = 0, trig_centre_lon = 0, trig_sidereal_time = 0;
    double sin_latitude = 0, cos_latitude = 1, sin_centre_lat = 0, cos_centre_lat = 1;
    double sin_centre_lon = 0, cos_centre_lon = 1, sin_sidereal_time = 0, cos_sidereal_time = 1;
    // The zenith view turns a point's azimuth by a fixed angle (the centre
    // azimuth, a quarter turn, and whole turns that the wrapping adds): its
    // sine and cosine for each count of whole turns, -1 to 2.
    double turn_base = 0;
    double turn_cos[4] = {1, 1, 1, 1}, turn_sin[4] = {0, 0, 0, 0};
};

// Fills the sines and cosines of params for the forward projection.
void prepare_projection_trig(ProjectionParams& params);
// Whether a and b hold the same values in every field, bit for bit: then
// the forward projection places every point alike with either (a memo of
// projected points stays good while its projection is the same).
bool same_projection(const ProjectionParams& a, const ProjectionParams& b);

struct SkyView;
struct SkyContext;
// The fields above from the view, the observer's latitude (radians) and
// the local sidereal time (radians).
ProjectionParams projection_params(const SkyView& view, float latitude, float sidereal_time);
ProjectionParams projection_params(const SkyContext& sky);

// Forward projection with params.scale rounded to a whole number.
ScreenPoint project_to_screen(const ProjectionParams& params, float ra, float dec);

// Sines and cosines a point's projection needs, for callers that project
// many points sharing a declination or a right ascension: worked out once
// with the functions below and passed to the overload that takes them, they
// give the very same pixels as the plain overload.
struct DecTrig {
    double sin_dec = 0, cos_dec = 1;  // of the declination, in double
};
// The right-ascension angle: the hour angle sidereal_time - ra (types 1, 2
// and 5) or the offset from the centre ra - centre_lon (type 4); the
// conic (type 3) uses neither.
struct RaTrig {
    double sin_ra = 0, cos_ra = 1;
};
struct PointTrig {
    RaTrig ra;
    DecTrig dec;
};

DecTrig dec_trig(float dec);
// Depends on params.type, centre_lon and sidereal_time.
RaTrig ra_trig(const ProjectionParams& params, float ra);
// ra_trig from the sine and cosine of ra itself (of the float widened to
// double), by the difference formulas with the view's prepared sine and
// cosine of the sidereal time or of the centre's right ascension: within
// 3e-16 of ra_trig, for callers that keep their points' sines.
RaTrig ra_trig_from(const ProjectionParams& params, double sin_ra, double cos_ra);

// Forward projection of (ra, dec) whose sines and cosines are `trig`, made
// by dec_trig(dec) and ra_trig(params, ra) with these very arguments.
ScreenPoint project_to_screen(const ProjectionParams& params, float ra, float dec,
                              const PointTrig& trig);

// The horizon, zenith and all-sky views place a point by its altitude and
// azimuth. projected_altitude is the altitude they work out from the
// point's sines and cosines (`alt`, radians, single precision, with the
// parts that placing the point reuses), so that a caller can pass over
// points by altitude before paying for the rest; the last overload then
// places the point with that altitude, giving the same pixels as the
// others (for the other projections it ignores `alt`).
struct PointAltitude {
    float alt = 0;        // the altitude as stored, radians
    double sine = 0;      // its sine before rounding, clamped to -1..1
    double cosine = 1;    // sqrt(1 - sine^2)
    double angle = 0;     // the altitude before rounding to single precision
};
bool places_by_altitude(int type);
PointAltitude projected_altitude(const ProjectionParams& params, const PointTrig& trig);
ScreenPoint project_to_screen(const ProjectionParams& params, float ra, float dec,
                              const PointTrig& trig, const PointAltitude& alt);

// Where the horizon or zenith view places a point with this altitude, to
// within 0.01 pixel, without the arctangents and sines that placing it
// exactly takes: for passing over points that certainly fall outside a
// window. False (no estimate) for the other views or for params whose
// prepared sines and cosines are out of date.
bool estimate_place(const ProjectionParams& params, const PointTrig& trig, const PointAltitude& alt,
                    double& x, double& y);

// The pointer in the sky.
struct SkyPointer {
    float ra = 0, dec = 0;  // pointer_ra, pointer_dec
    float az = 0, alt = 0;  // pointer_az (from the south), pointer_alt
    // The view centre declination after the conical inverse has raised a
    // magnitude below 0.0001 to +0.0001; the caller stores it back into
    // view_centre_lat. Other types return params.centre_lat unchanged.
    float centre_lat = 0;
};

// Logical coordinates of the pointer pixel (px from the left edge, py from
// the top edge) in a W x H window.
ScreenPoint pointer_to_logical(int px, int py, int width, int height);

// Inverse projection of the logical point (x, y).
SkyPointer logical_to_sky(int x, int y, const ProjectionParams& params);

// logical_to_sky without the azimuth and altitude (left 0): the same right
// ascension, declination and centre_lat, for callers that sample many
// points of the map.
SkyPointer logical_to_sky_radec(int x, int y, const ProjectionParams& params);

// Inverse projection of the pointer pixel (px, py): pointer_to_logical,
// then logical_to_sky.
SkyPointer screen_to_sky(int px, int py, int width, int height,
                         const ProjectionParams& params);
