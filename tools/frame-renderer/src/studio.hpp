#pragma once

#include <array>

#include "camera.hpp"

// A soft light: a glowing elliptic panel at a fixed place, which lights surfaces and also shows
// as a highlight in polished metal. Being near, it lights the near side of the mechanism more and
// its image slides across flat faces, which keeps them from looking painted.
struct Softbox {
    Vec3 centre;
    Vec3 across; // the panel's axes, unit length
    Vec3 along;
    double half_across = 10.0; // half sizes, in millimetres
    double half_along = 10.0;
    Vec3 irradiance; // the light it gives a surface that faces it from the subject's centre
    double reference_distance = 1.0;
    bool casts_shadow = false;
};

// Where a light's panel stands as seen from one point.
struct LightView {
    Vec3 direction; // unit, towards the panel's centre
    double distance = 0.0;
    double half_across = 0.0; // angular half sizes, in radians
    double half_along = 0.0;
    Vec3 irradiance; // at this point, for a surface facing the panel
};

LightView view_of(const Softbox& light, Vec3 point);

// The lights travel with the camera, as on a turntable where the subject turns and the studio
// stays, so every view is lit alike: a key light above left, a strip on the right, rim lights
// behind, above and below, and a faint bounce from below.
struct Studio {
    std::array<Softbox, 5> lights;
    Vec3 up; // the camera's up, which sets the dim ambient gradient
};

// The studio for pose, set round the point the camera looks at.
Studio studio_for(const CameraPose& pose);

// The studio's dim surroundings, brighter overhead, as seen in a mirror along direction.
Vec3 surroundings(const Studio& studio, Vec3 direction);

// The light the surroundings give a surface facing normal, before nearby parts shade it.
Vec3 ambient_irradiance(const Studio& studio, Vec3 normal);

// The panel light a surface of the given roughness sends towards the viewer, who sees it along
// the mirror direction reflected; rougher surfaces spread the panel into a wider, dimmer glow.
Vec3 panel_reflection(const LightView& light, const Softbox& panel, Vec3 reflected, double roughness);
