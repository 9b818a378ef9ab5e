#ifndef VIEWER_SPHERE_MESH_H
#define VIEWER_SPHERE_MESH_H

#include <cmath>

namespace viewer {

// The panorama is drawn on the inside of a sphere around the viewer, built
// from quad strips running south to north pole; the texture wraps once
// around (s) and from the south pole (t = 0) to the north pole (t = 1).
constexpr double kPi = 3.14159265358979;
constexpr int kSphereSegments = 64;  // around the sphere
constexpr int kSphereBands = 32;     // pole to pole
constexpr double kSphereRadius = 80;
constexpr double kSphereScale = 100;

// Sink receives BeginStrip(), Color(r, g, b), TexCoord(s, t),
// Vertex(x, y, z) and EndStrip(), as glBegin(GL_QUAD_STRIP) .. glEnd().
// Each strip alternates an upper and a lower vertex, which makes the inside
// of the sphere the counter-clockwise (front) side.
template <class Sink>
void EmitSphere(Sink& sink) {
  const double step = 2 * kPi / kSphereSegments;
  auto vertex = [&sink](double theta, double phi, double s, double t) {
    sink.TexCoord(static_cast<float>(s), static_cast<float>(t));
    sink.Vertex(static_cast<float>((kSphereRadius * std::cos(theta) * std::cos(phi)) * kSphereScale),
                static_cast<float>((kSphereRadius * std::sin(theta)) * kSphereScale),
                static_cast<float>((kSphereRadius * std::cos(theta) * std::sin(phi)) * kSphereScale));
  };
  for (int i = 0; i < kSphereBands; ++i) {
    const double thetaLow = i * step - kPi / 2;
    const double thetaHigh = (i + 1) * step - kPi / 2;
    sink.BeginStrip();
    sink.Color(1.0f, 1.0f, 1.0f);
    for (int j = 0; j <= kSphereSegments; ++j) {
      const double phi = j * step;
      const double s = static_cast<double>(j) / kSphereSegments;
      vertex(thetaHigh, phi, s, static_cast<double>(i + 1) / kSphereBands);
      vertex(thetaLow, phi, s, static_cast<double>(i) / kSphereBands);
    }
    sink.EndStrip();
  }
}

}  // namespace viewer

#endif
