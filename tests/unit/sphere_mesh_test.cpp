#include "viewer/sphere_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Vertex {
  float s, t, x, y, z;
};

struct Strip {
  bool colourBeforeVertices = false;
  float r = 0, g = 0, b = 0;
  bool ended = false;
  std::vector<Vertex> vertices;
};

// Records what would go to glBegin(GL_QUAD_STRIP) .. glEnd() and notes any
// call made out of order.
class RecordingSink {
 public:
  void BeginStrip() {
    if (inStrip_) Misuse("BeginStrip inside a strip");
    strips.emplace_back();
    inStrip_ = true;
  }
  void Color(float r, float g, float b) {
    if (!inStrip_) return Misuse("Color outside a strip");
    Strip& s = strips.back();
    s.colourBeforeVertices = s.vertices.empty();
    s.r = r;
    s.g = g;
    s.b = b;
  }
  void TexCoord(float s, float t) {
    if (hasTexCoord_) Misuse("two TexCoord calls for one vertex");
    s_ = s;
    t_ = t;
    hasTexCoord_ = true;
  }
  void Vertex(float x, float y, float z) {
    if (!inStrip_) return Misuse("Vertex outside a strip");
    if (!hasTexCoord_) Misuse("Vertex without TexCoord");
    strips.back().vertices.push_back({s_, t_, x, y, z});
    hasTexCoord_ = false;
  }
  void EndStrip() {
    if (!inStrip_) return Misuse("EndStrip outside a strip");
    strips.back().ended = true;
    inStrip_ = false;
  }

  std::vector<Strip> strips;
  std::vector<std::string> misuse;

 private:
  void Misuse(const std::string& what) { misuse.push_back(what); }

  bool inStrip_ = false;
  bool hasTexCoord_ = false;
  float s_ = 0, t_ = 0;
};

struct Vec {
  double x, y, z;
};

Vec At(const Vertex& v) { return {v.x, v.y, v.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(Vec a) { return std::sqrt(Dot(a, a)); }

constexpr double kRadius = 8000;
constexpr int kStrips = 32;
constexpr int kPerStrip = 130;

class SphereMesh : public testing::Test {
 protected:
  void SetUp() override { viewer::EmitSphere(sink); }
  RecordingSink sink;
};

TEST_F(SphereMesh, ThirtyTwoWhiteStripsOf130Vertices) {
  EXPECT_TRUE(sink.misuse.empty()) << sink.misuse.front();
  ASSERT_EQ(sink.strips.size(), static_cast<std::size_t>(kStrips));
  std::size_t total = 0;
  for (const Strip& s : sink.strips) {
    EXPECT_TRUE(s.ended);
    EXPECT_TRUE(s.colourBeforeVertices);
    EXPECT_EQ(s.r, 1.0f);
    EXPECT_EQ(s.g, 1.0f);
    EXPECT_EQ(s.b, 1.0f);
    EXPECT_EQ(s.vertices.size(), static_cast<std::size_t>(kPerStrip));
    total += s.vertices.size();
  }
  EXPECT_EQ(total, 4160u);
}

TEST_F(SphereMesh, StartsNextToTheSouthPole) {
  ASSERT_FALSE(sink.strips.empty());
  ASSERT_GE(sink.strips[0].vertices.size(), 2u);
  const Vertex& first = sink.strips[0].vertices[0];
  const Vertex& pole = sink.strips[0].vertices[1];
  const double pi = viewer::kPi;

  EXPECT_FLOAT_EQ(first.x, static_cast<float>(kRadius * std::sin(pi / 32)));
  EXPECT_FLOAT_EQ(first.y, static_cast<float>(-kRadius * std::cos(pi / 32)));
  EXPECT_NEAR(first.z, 0.0f, 1e-3);
  EXPECT_EQ(first.s, 0.0f);
  EXPECT_EQ(first.t, 1.0f / 32);

  EXPECT_NEAR(pole.x, 0.0f, 1e-3);
  EXPECT_FLOAT_EQ(pole.y, static_cast<float>(-kRadius));
  EXPECT_NEAR(pole.z, 0.0f, 1e-3);
  EXPECT_EQ(pole.s, 0.0f);
  EXPECT_EQ(pole.t, 0.0f);
}

TEST_F(SphereMesh, LastBandClosesAtTheNorthPole) {
  ASSERT_EQ(sink.strips.size(), static_cast<std::size_t>(kStrips));
  const std::vector<Vertex>& v = sink.strips.back().vertices;
  for (std::size_t k = 0; k < v.size(); k += 2) {
    EXPECT_NEAR(v[k].x, 0.0, kRadius * 1e-6) << "vertex " << k;
    EXPECT_NEAR(v[k].y, kRadius, kRadius * 1e-6) << "vertex " << k;
    EXPECT_NEAR(v[k].z, 0.0, kRadius * 1e-6) << "vertex " << k;
    EXPECT_EQ(v[k].t, 1.0f) << "vertex " << k;
  }
}

TEST_F(SphereMesh, SeamRepeatsTheFirstColumnWithSEqualToOne) {
  for (std::size_t i = 0; i < sink.strips.size(); ++i) {
    const std::vector<Vertex>& v = sink.strips[i].vertices;
    ASSERT_EQ(v.size(), static_cast<std::size_t>(kPerStrip));
    for (std::size_t k : {0u, 1u}) {
      const Vertex& start = v[k];
      const Vertex& end = v[kPerStrip - 2 + k];
      SCOPED_TRACE("strip " + std::to_string(i) + " vertex " + std::to_string(k));
      EXPECT_EQ(start.s, 0.0f);
      EXPECT_EQ(end.s, 1.0f);
      EXPECT_EQ(end.t, start.t);
      EXPECT_LT(Length(At(end) - At(start)), kRadius * 1e-6);
    }
  }
}

TEST_F(SphereMesh, TextureCoordinatesFollowLatitudeAndLongitude) {
  const double pi = viewer::kPi;
  for (std::size_t i = 0; i < sink.strips.size(); ++i) {
    for (const Vertex& v : sink.strips[i].vertices) {
      SCOPED_TRACE("strip " + std::to_string(i) + " s " + std::to_string(v.s) + " t " + std::to_string(v.t));
      EXPECT_NEAR(Length(At(v)), kRadius, kRadius * 1e-6);
      // t runs from the south pole (0) to the north pole (1).
      EXPECT_NEAR(v.y, -kRadius * std::cos(pi * v.t), kRadius * 1e-6);
      const double ring = kRadius * std::sin(pi * v.t);
      if (ring < 1) continue;
      // s runs once around, from +x towards +z.
      EXPECT_NEAR(v.x, ring * std::cos(2 * pi * v.s), kRadius * 1e-6);
      EXPECT_NEAR(v.z, ring * std::sin(2 * pi * v.s), kRadius * 1e-6);
    }
  }
}

TEST_F(SphereMesh, NeighbouringBandsShareTheirEdge) {
  for (std::size_t i = 0; i + 1 < sink.strips.size(); ++i) {
    const std::vector<Vertex>& lowerBand = sink.strips[i].vertices;
    const std::vector<Vertex>& upperBand = sink.strips[i + 1].vertices;
    ASSERT_EQ(lowerBand.size(), upperBand.size());
    for (std::size_t k = 0; k < lowerBand.size(); k += 2) {
      const Vertex& top = lowerBand[k];
      const Vertex& bottom = upperBand[k + 1];
      EXPECT_TRUE(top.x == bottom.x && top.y == bottom.y && top.z == bottom.z && top.t == bottom.t)
          << "bands " << i << "/" << i + 1 << " column " << k / 2;
    }
  }
}

// GL takes a quad strip's quad as v0, v1, v3, v2; with the default
// counter-clockwise front face the inside of the sphere must be the front,
// so the quad's normal (right-hand rule) points towards the centre.
TEST_F(SphereMesh, EveryQuadFacesTheCentre) {
  int quads = 0;
  for (std::size_t i = 0; i < sink.strips.size(); ++i) {
    const std::vector<Vertex>& v = sink.strips[i].vertices;
    for (std::size_t k = 0; k + 3 < v.size(); k += 2) {
      const Vec corners[4] = {At(v[k]), At(v[k + 1]), At(v[k + 3]), At(v[k + 2])};
      Vec normal{0, 0, 0};
      Vec centre{0, 0, 0};
      for (int c = 0; c < 4; ++c) {
        const Vec edge = Cross(corners[c], corners[(c + 1) % 4]);
        normal = {normal.x + edge.x, normal.y + edge.y, normal.z + edge.z};
        centre = {centre.x + corners[c].x / 4, centre.y + corners[c].y / 4, centre.z + corners[c].z / 4};
      }
      EXPECT_LT(Dot(normal, centre), 0.0) << "strip " << i << " quad " << k / 2;
      ++quads;
    }
  }
  EXPECT_EQ(quads, 32 * 64);
}

}  // namespace
