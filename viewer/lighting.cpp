#include "viewer/lighting.h"

#include <windows.h>
#include <GL/gl.h>

namespace viewer {

namespace {

struct LightColours {
  GLfloat ambient[4], diffuse[4], specular[4];
};

// Light 0's colours (red, green, blue, alpha). Light 1 is switched on with
// every preset but keeps OpenGL's defaults, which add no light.
constexpr LightColours kGreen{{0, 11, 0, 0}, {0, 100, 0, 0}, {0, 0, 0, 0}};
constexpr LightColours kRed{{11, 0, 0, 0}, {100, 0, 0, 0}, {0, 0, 0, 0}};
constexpr LightColours kBlue{{0, 0, 25, 5}, {0, 0, 100, 5}, {0, 0, 0, 5}};
constexpr LightColours kPartial{{55, 255, 0, 0}, {1000, 1000, 0, 0}, {1000, 1000, 0, 0}};
constexpr LightColours kDim{{0, 0, 0, 0}, {0, 0, 0, 0}, {0.8f, 0, 0, 0}};
// Never seen: colour tracking takes over the ambient colour right after.
constexpr GLfloat kMaterialAmbient[4] = {2, 3, 0, 0};

void LightsOn(const LightColours& c) {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  glLightfv(GL_LIGHT0, GL_AMBIENT, c.ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, c.diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, c.specular);
}

}  // namespace

void ApplyLighting(Lighting preset) {
  switch (preset) {
    case Lighting::Off:
      glDisable(GL_LIGHTING);
      glDisable(GL_LIGHT0);
      glDisable(GL_LIGHT1);
      break;
    case Lighting::Green:
      LightsOn(kGreen);
      break;
    case Lighting::Red:
      LightsOn(kRed);
      break;
    case Lighting::Blue:
      LightsOn(kBlue);
      break;
    case Lighting::Partial:
      LightsOn(kPartial);
      break;
    case Lighting::ColourTracking: {
      LightsOn(kDim);
      glMaterialfv(GL_FRONT, GL_AMBIENT, kMaterialAmbient);
      glEnable(GL_COLOR_MATERIAL);
      glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
      const GLfloat shininess = 128;
      glMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
      glEnable(GL_TEXTURE_2D);
      glPolygonMode(GL_FRONT, GL_FILL);
      glShadeModel(GL_FLAT);
      glEnable(GL_NORMALIZE);
      glEnable(GL_LINE_SMOOTH);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
      glLineWidth(0.5f);
      break;
    }
  }
}

}  // namespace viewer
