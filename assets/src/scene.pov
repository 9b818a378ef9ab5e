// Orvanta Sanal Tur - the built-in panorama: an afternoon on a headland above
// the sea, seen from a small viewing platform.
//
// Rendered by make-assets with the spherical camera below. Image centre looks
// along +z, +x is to the viewer's right, so the picture reads left to right as
// the viewer turns right; top row is the zenith, bottom row the nadir, where
// the bronze plaque under the camera sits.
//
// Units are metres. Sea level is y = 0. Everything random is seeded, so the
// same file gives the same picture.
//
// Needs plaque.png (drawn by make-assets) in the working directory.
// Declare=Preview=1 on the command line gives a quick, coarser scene.

#version 3.7;

#ifndef (Preview) #declare Preview = 0; #end

global_settings {
  assumed_gamma 1.0
  max_trace_level 8
  ambient_light srgb <0.60, 0.66, 0.78>
}

// ---------------------------------------------------------------- sun, sky

#declare SunHeading   = -118;   // degrees from +z towards +x
#declare SunElevation = 38;
#declare SunDir = vnormalize(<sin(radians(SunHeading)) * cos(radians(SunElevation)),
                              sin(radians(SunElevation)),
                              cos(radians(SunHeading)) * cos(radians(SunElevation))>);

light_source { SunDir * 1e6 color srgb <1.00, 0.96, 0.88> * 1.35 }
// Soft bluish fill from the open sky on the side away from the sun, so
// shadows keep some colour instead of going black.
light_source {
  <-SunDir.x, 1.2, -SunDir.z> * 1e6 color srgb <0.36, 0.42, 0.52> * 0.45
  shadowless
}

#declare SX = SunDir.x;
#declare SY = SunDir.y;
#declare SZ = SunDir.z;

#declare F_Cloud = function {
  pattern { wrinkles turbulence 0.35 octaves 6 lambda 2.2 omega 0.55 scale <1.0, 1, 0.55> }
}
#declare F_CloudDetail = function { pattern { granite scale 0.6 } }

sky_sphere {
  // Deep blue overhead, pale and hazy at the horizon.
  pigment {
    function { max(y, 0) }
    color_map {
      [0.00 srgb <0.80, 0.86, 0.91>]
      [0.06 srgb <0.70, 0.80, 0.91>]
      [0.22 srgb <0.48, 0.66, 0.88>]
      [0.55 srgb <0.30, 0.51, 0.82>]
      [1.00 srgb <0.20, 0.40, 0.75>]
    }
  }
  // Fair-weather clouds on a virtual ceiling: dividing by y gives them
  // perspective, shrinking towards the horizon; they fade out near it so the
  // far sky stays clean rather than aliasing into noise.
  pigment {
    function {
      min(1, max(0,
        (F_Cloud(x / (y + 0.06) * 0.55, 0.3, z / (y + 0.06) * 0.55) * 1.15
         + (F_CloudDetail(x / (y + 0.06) * 2.0, 1.7, z / (y + 0.06) * 2.0) - 0.5) * 0.25
         - 0.42) * 2.6))
      * min(1, max(0, (y - 0.02) * 7))
    }
    color_map {
      [0.00 rgbt <1, 1, 1, 1>]
      [0.25 srgbt <0.98, 0.98, 0.99, 0.75>]
      [0.60 srgbt <0.97, 0.97, 0.98, 0.15>]
      [1.00 srgbt <0.86, 0.88, 0.92, 0.05>]
    }
  }
  // The sun: a wide warm glow and a small bright disc.
  pigment {
    function { pow(max(0, x * SX + y * SY + z * SZ), 40) }
    color_map {
      [0.0 rgbt <1, 1, 1, 1>]
      [1.0 srgbt <1.00, 0.96, 0.82, 0.25>]
    }
  }
  pigment {
    function { max(0, min(1, (x * SX + y * SY + z * SZ - 0.99955) * 6000)) }
    color_map {
      [0.0 rgbt <1, 1, 1, 1>]
      [1.0 rgbt <3.0, 2.9, 2.6, 0>]
    }
  }
}

// Haze that thickens near the sea and greys out the far mountains.
fog {
  fog_type 2
  distance 9000
  color srgb <0.78, 0.84, 0.90>
  fog_offset 0
  fog_alt 300
}

// ---------------------------------------------------------------- land

#declare F_Wr = function { pattern { wrinkles } }
#declare F_Gr = function { pattern { granite } }
#declare F_Ridge = function(x, z) { 1 - abs(2 * F_Wr(x, 0.5, z) - 1) }

// Distance from (x, z) to the segment from (ax, az) to (bx, bz).
#declare F_Seg = function(x, z, ax, az, bx, bz) {
  sqrt(pow(x - (ax + (bx - ax) * min(1, max(0, ((x - ax) * (bx - ax) + (z - az) * (bz - az))
                                         / ((bx - ax) * (bx - ax) + (bz - az) * (bz - az))))), 2)
     + pow(z - (az + (bz - az) * min(1, max(0, ((x - ax) * (bx - ax) + (z - az) * (bz - az))
                                         / ((bx - ax) * (bx - ax) + (bz - az) * (bz - az))))), 2))
}
// Our headland: a summit with hollow (concave) flanks, so that the camera on
// top sees down its slopes instead of over a rounded shoulder; a spine runs
// back to the mainland.
#declare F_Hill = function(x, z) {
  58 * exp(-sqrt(x * x + z * z + 25) / 95) + 34 * exp(-(pow(x / 340, 2) + pow(z / 310, 2)))
}
#declare F_Spine = function(x, z) {
  46 * exp(-pow(F_Seg(x, z, 0, -60, -170, -900) / 210, 2))
}
// Mainland behind, rising into mountains.
#declare F_Main = function(x, z) {
  min(1, max(0, (-z - 520 + 160 * sin(x / 700)) / 1500))
}
// A rocky islet off the left shore, for the lighthouse.
#declare IsletX = -265;
#declare IsletZ = 235;
#declare F_Islet = function(x, z) {
  36 * exp(-(pow((x - IsletX) / 34, 2) + pow((z - IsletZ) / 30, 2)))
}
// A long wooded cape across the bay to the right.
#declare F_RightCape = function(x, z) {
  58 * exp(-pow(F_Seg(x, z, 700, -800, 390, 430) / 175, 2))
}
// Far shores: an island ahead-left and a coastal range ahead-right.
#declare F_FarIsland = function(x, z) {
  exp(-(pow((x + 5200) / 2600, 2) + pow((z - 7400) / 1500, 2)))
}
#declare F_FarRange = function(x, z) {
  exp(-pow((x - 7600 + 0.45 * z) / 2100, 2)) * min(1, max(0, (9000 - z) / 5000))
}

#declare F_Height = function(x, z) {
  F_Hill(x, z) + F_Spine(x, z) + F_Islet(x, z) + F_RightCape(x, z)
  + F_Main(x, z) * (150 + 520 * F_Ridge(x / 1500, z / 1500))
  + F_FarIsland(x, z) * (260 + 420 * F_Ridge(x / 900 + 3, z / 900))
  + F_FarRange(x, z) * (220 + 560 * F_Ridge(x / 1100 - 5, z / 1100))
  // rolling noise, calmer on the summit so nothing blocks the view down
  + (F_Wr(x / 320, 0.1, z / 320) - 0.5) * 22 * (1 - 0.8 * exp(-(x * x + z * z) / 30000))
  + (F_Gr(x / 60, 0.7, z / 60) - 0.5) * 4
  - 26
}

// Heights are stored in [HMin, HMax]; below HMin is simply deep water.
#declare HMin = -60;
#declare HMax = 1100;
#declare F_Norm = function(x, z) {
  min(1, max(0, (F_Height(x, z) - HMin) / (HMax - HMin)))
}

// The height_field function gets (u, v) in the unit square; v runs against
// world z, hence the 1 - y.
#macro Terrain(Half, Res, Drop)
  height_field {
    function Res, Res { F_Norm(-Half + x * 2 * Half, -Half + (1 - y) * 2 * Half) }
    smooth
    translate <-0.5, 0, -0.5>
    scale <2 * Half, HMax - HMin, 2 * Half>
    translate y * (HMin - Drop)
  }
#end

#declare NearHalf = 1100;
#declare NearLand = Terrain(NearHalf, (Preview ? 700 : 2400), 0)
// The coarse far terrain sits a little lower so the near one wins where they
// overlap.
#declare FarLand  = Terrain(18000, (Preview ? 700 : 2048), 0.8)

// Footpath: from the platform back down the spine, with a branch to the house.
#declare F_PathMain = function(x, z) {
  select(z + 2.4, abs(x - (z * 0.22 + 7 * sin(z / 26) * min(1, -z / 30))), 99)
}
#declare HouseX = 59;
#declare HouseZ = 10;
#declare F_PathDist = function(x, z) {
  min(F_PathMain(x, z),
      F_Seg(x, z, 2.4, -0.8, 18, -5),
      F_Seg(x, z, 18, -5, 36, 2),
      F_Seg(x, z, 36, 2, HouseX - 4, HouseZ - 5))
}
#declare F_PathMask = function(x, y, z) {
  min(1, max(0, (F_PathDist(x, z) - 0.85 + (F_Gr(x / 3, 0.2, z / 3) - 0.5) * 0.9) / 0.7))
}

#declare T_Path = texture {
  pigment { granite scale 0.7 color_map { [0 srgb <0.72, 0.62, 0.48>] [1 srgb <0.58, 0.48, 0.36>] } }
  normal { granite 0.25 scale 0.3 }
  finish { diffuse 0.85 }
}
#declare T_Sand = texture {
  pigment { granite scale 3 color_map { [0 srgb <0.86, 0.79, 0.63>] [1 srgb <0.76, 0.69, 0.54>] } }
  finish { diffuse 0.8 }
}
#declare T_Grass = texture {
  pigment {
    granite scale <9, 1, 9> turbulence 0.4
    color_map {
      [0.00 srgb <0.60, 0.58, 0.32>]
      [0.35 srgb <0.46, 0.50, 0.24>]
      [0.70 srgb <0.74, 0.66, 0.40>]
      [1.00 srgb <0.38, 0.44, 0.20>]
    }
  }
  normal { granite 0.35 scale 0.4 }
  finish { diffuse 0.8 }
}
#declare T_Maquis = texture {
  pigment {
    granite scale 4
    color_map { [0 srgb <0.24, 0.36, 0.15>] [0.6 srgb <0.36, 0.44, 0.20>] [1 srgb <0.52, 0.52, 0.30>] }
  }
  normal { granite 0.6 scale 1.2 }
  finish { diffuse 0.8 }
}
#declare T_Rock = texture {
  pigment {
    granite scale 6 turbulence 0.5
    color_map { [0 srgb <0.62, 0.60, 0.56>] [0.5 srgb <0.50, 0.48, 0.45>] [1 srgb <0.70, 0.67, 0.61>] }
  }
  normal { granite 0.6 scale 2 }
  finish { diffuse 0.8 }
}
#declare T_Vegetation = texture {
  function { F_Wr(x / 45, 0.9, z / 45) }
  texture_map { [0.40 T_Grass] [0.62 T_Maquis] }
}
// Steep ground is bare rock; a narrow band at the waterline is sand.
#declare T_Upland = texture {
  slope { y }
  texture_map { [0.5 T_Rock] [0.82 T_Rock] [0.90 T_Vegetation] [1.0 T_Vegetation] }
}
#declare T_Ground = texture {
  function { min(1, max(0, (y - 1.2 + (F_Gr(x / 8, 3.1, z / 8) - 0.5) * 2) / 2.5)) }
  texture_map { [0.0 T_Sand] [0.35 T_Sand] [1.0 T_Upland] }
}
#declare T_Land = texture {
  function { F_PathMask(x, y, z) }
  texture_map { [0.0 T_Path] [1.0 T_Ground] }
}

object { NearLand texture { T_Land } }
object { FarLand  texture { T_Land } }

// ---------------------------------------------------------------- sea

// The sea is opaque; its colour comes from the depth of the ground below,
// turquoise over the sand and deepening to blue offshore. Cheaper than real
// refraction and easier to keep pretty.
plane {
  y, 0
  texture {
    pigment {
      function { min(1, max(0, -F_Height(x, z) / 24)) }
      color_map {
        [0.00 srgb <0.42, 0.78, 0.74>]
        [0.10 srgb <0.16, 0.58, 0.64>]
        [0.35 srgb <0.06, 0.33, 0.52>]
        [1.00 srgb <0.03, 0.20, 0.42>]
      }
    }
    normal {
      average
      normal_map {
        [1 bumps 0.35 scale <9, 1, 3.5>]
        [1 wrinkles 0.25 scale <2.5, 1, 1.5>]
      }
    }
    finish {
      diffuse 0.55
      specular 0.8 roughness 0.002
      reflection { 0.03, 0.6 fresnel }
      conserve_energy
    }
  }
  interior { ior 1.33 }
}

// ---------------------------------------------------------------- helpers

// Point on the near terrain straight below (X, Z).
#macro Ground(X, Z)
  trace(NearLand, <X, HMax + 10, Z>, -y)
#end

#declare Seed = seed(1904);

// ---------------------------------------------------------------- platform

#declare Top = Ground(0, 0);
#declare Deck = Top.y;
#declare A = 0;
#while (A < 360)
  #declare R = 1;
  #while (R <= 2.0)
    #declare Deck = max(Deck, Ground(R * sin(radians(A)), R * cos(radians(A))).y);
    #declare R = R + 0.5;
  #end
  #declare A = A + 10;
#end
#declare Deck = Deck + 0.25;

// Flagstones: each stone its own shade, with dark joints between them.
#declare T_Paving = texture {
  pigment {
    crackle solid scale 0.45 turbulence 0.1
    color_map {
      [0.0 srgb <0.82, 0.78, 0.70>]
      [0.3 srgb <0.74, 0.71, 0.66>]
      [0.6 srgb <0.88, 0.85, 0.78>]
      [1.0 srgb <0.70, 0.65, 0.58>]
    }
  }
  normal { granite 0.2 scale 0.15 }
  finish { diffuse 0.8 specular 0.05 }
}
texture {
  pigment {
    crackle scale 0.45 turbulence 0.1
    color_map { [0.00 srgbt <0.38, 0.35, 0.31, 0>] [0.03 srgbt <0.45, 0.42, 0.38, 0.3>] [0.05 rgbt 1] }
  }
}
#declare T_Marble = texture {
  pigment {
    granite scale 0.8
    color_map { [0 srgb <0.93, 0.91, 0.86>] [0.6 srgb <0.87, 0.85, 0.79>] [1 srgb <0.78, 0.76, 0.70>] }
  }
  normal { granite 0.15 scale 0.2 }
  finish { diffuse 0.8 specular 0.08 roughness 0.05 }
}

#declare T_MarbleShade = texture {
  T_Marble
  finish { diffuse 0.62 }
}

// Paved circle edged with a marble kerb. The kerb stays nearly flush: any
// wall here would hide the slope below from the camera.
union {
  cylinder { <0, Top.y - 3, 0>, <0, Deck, 0>, 1.75 texture { T_Paving } }
  difference {
    cylinder { <0, Top.y - 3, 0>, <0, Deck + 0.06, 0>, 1.95 }
    cylinder { <0, Top.y - 4, 0>, <0, Deck + 1, 0>, 1.75 }
    texture { T_Marble }
  }
}

// The bronze plaque directly below the camera; the picture reads upright
// when looking down while facing the image centre.
#declare PlaqueR = 0.55;
union {
  cylinder {
    <0, Deck - 0.05, 0>, <0, Deck + 0.035, 0>, PlaqueR
    pigment { srgb <0.42, 0.31, 0.16> }
    finish { diffuse 0.6 specular 0.4 roughness 0.02 metallic }
  }
  cylinder {
    <0, Deck + 0.035, 0>, <0, Deck + 0.04, 0>, PlaqueR - 0.005
    texture {
      pigment {
        image_map { png "plaque.png" once interpolate 2 }
        translate <-0.5, -0.5, 0>
        rotate x * 90       // image top points along +z
        scale 2 * PlaqueR
      }
      finish { diffuse 0.75 specular 0.25 roughness 0.03 }
    }
  }
}

#declare EyeHeight = 1.65;
camera {
  spherical
  angle 360 180
  location <0, Deck + 0.04 + EyeHeight, 0>
}

// ---------------------------------------------------------------- temple ruin

// The remains of a small temple on the seaward slope, ahead and to the right.
#declare TempleC = <15, 0, 40>;
#declare TempleG = Ground(TempleC.x, TempleC.z);
#declare TBase = TempleG.y + 0.6;
#declare ColR = 0.42;

#macro Column(Px, Pz, H, Capital)
  union {
    // fluting, suggested by shading alone
    cylinder { <0, 0, 0>, <0, H, 0>, ColR
      texture {
        radial frequency 20
        texture_map { [0.0 T_Marble] [0.5 T_MarbleShade] [1.0 T_Marble] }
      }
    }
    cylinder { <0, 0, 0>, <0, 0.25, 0>, ColR + 0.14 }
    #if (Capital)
      cylinder { <0, H, 0>, <0, H + 0.22, 0>, ColR + 0.12 }
      box { <-ColR - 0.22, H + 0.22, -ColR - 0.22>, <ColR + 0.22, H + 0.42, ColR + 0.22> }
    #end
    texture { T_Marble }
    translate <Px, TBase + 0.9, Pz>
  }
#end

union {
  // three-step base, sunk into the slope
  box { <-8, TBase - 6, -4.5>, <8, TBase + 0.30, 4.5> }
  box { <-7.6, TBase, -4.1>, <7.6, TBase + 0.60, 4.1> }
  box { <-7.2, TBase, -3.7>, <7.2, TBase + 0.90, 3.7> }
  texture { T_Marble }
  rotate y * -12
  translate <TempleC.x, 0, TempleC.z>
}
union {
  Column(-6.3, -2.9, 6.2, 1)
  Column(-3.8, -2.9, 6.2, 1)
  Column(-1.3, -2.9, 6.2, 1)
  Column( 1.2, -2.9, 3.1, 0)
  Column( 6.3, -2.9, 1.4, 0)
  Column(-6.3,  2.9, 6.2, 1)
  Column( 3.8,  2.9, 4.6, 0)
  Column( 6.3,  2.9, 6.2, 1)
  // architrave still resting on the first three columns
  box { <-6.9, TBase + 0.9 + 6.62, -3.45>, <-0.7, TBase + 0.9 + 7.5, -2.35> texture { T_Marble } }
  // fallen drums
  cylinder { <0, 0, 0>, <0, 0, 1.3>, ColR texture { T_Marble } rotate y * 30 translate <2.6, TBase + 0.9 + ColR, 0.4> }
  cylinder { <0, 0, 0>, <1.1, 0, 0>, ColR texture { T_Marble } rotate y * -20 translate <4.2, TBase + 0.9 + ColR, -0.9> }
  rotate y * -12
  translate <TempleC.x, 0, TempleC.z>
}

// ---------------------------------------------------------------- house

// A whitewashed cottage with a tiled roof, down the slope to the right.
#declare HouseG = Ground(HouseX, HouseZ);
#declare HB = HouseG.y - 0.3;
#declare T_Wall = texture {
  pigment { granite scale 0.5 color_map { [0 srgb <0.96, 0.95, 0.92>] [1 srgb <0.90, 0.89, 0.86>] } }
  finish { diffuse 0.85 }
}
#declare T_Tile = texture {
  pigment { gradient y scale 0.25 color_map { [0 srgb <0.72, 0.33, 0.20>] [0.8 srgb <0.78, 0.40, 0.24>] [1 srgb <0.50, 0.22, 0.14>] } }
  finish { diffuse 0.8 }
}
#declare T_Blue = texture { pigment { srgb <0.15, 0.36, 0.62> } finish { diffuse 0.7 specular 0.2 } }
union {
  difference {
    box { <-5, -3, -3.5>, <5, 3.4, 3.5> }
    // windows and door recesses on the sea side and the ends
    box { <-3.6, 1.2, -3.6>, <-2.2, 2.5, -3.3> }
    box { < 2.2, 1.2, -3.6>, < 3.6, 2.5, -3.3> }
    box { <-0.7, 0.0, -3.6>, < 0.7, 2.3, -3.3> }
    box { <-5.1, 1.2, -0.7>, <-4.8, 2.5, 0.7> }
    box { < 4.8, 1.2, -0.7>, < 5.1, 2.5, 0.7> }
    box { <-3.6, 1.2, 3.3>, <-2.2, 2.5, 3.6> }
    box { < 2.2, 1.2, 3.3>, < 3.6, 2.5, 3.6> }
    texture { T_Wall }
  }
  // shutters and door, set back in the recesses
  box { <-3.6, 1.2, -3.35>, <-2.2, 2.5, -3.3> texture { T_Blue } }
  box { < 2.2, 1.2, -3.35>, < 3.6, 2.5, -3.3> texture { T_Blue } }
  box { <-0.7, 0.0, -3.35>, < 0.7, 2.3, -3.3> texture { T_Blue } }
  box { <-5.05, 1.2, -0.7>, <-5.0, 2.5, 0.7> texture { T_Blue } }
  box { < 5.0, 1.2, -0.7>, < 5.05, 2.5, 0.7> texture { T_Blue } }
  box { <-3.6, 1.2, 3.3>, <-2.2, 2.5, 3.35> texture { T_Blue } }
  box { < 2.2, 1.2, 3.3>, < 3.6, 2.5, 3.35> texture { T_Blue } }
  // hipped roof: four slopes of pitch RoofK over a slightly larger footprint
  #local RoofK = 0.55;
  intersection {
    plane { <0, 1,  RoofK>, 0 translate z *  4.0 }
    plane { <0, 1, -RoofK>, 0 translate z * -4.0 }
    plane { < RoofK, 1, 0>, 0 translate x *  5.5 }
    plane { <-RoofK, 1, 0>, 0 translate x * -5.5 }
    plane { -y, 0 }
    translate y * 3.4
    texture { T_Tile }
  }
  box { <2.2, 3.4, 0.6>, <3.0, 5.6, 1.4> texture { T_Wall } }
  rotate y * 28
  translate <HouseX, HB, HouseZ>
}

// ---------------------------------------------------------------- lighthouse

#declare IsletTop = Ground(IsletX, IsletZ);
union {
  cone { <0, 0, 0>, 2.2, <0, 12, 0>, 1.5
    pigment { gradient y scale 3 color_map { [0 srgb <0.95, 0.95, 0.93>] [0.5 srgb <0.95, 0.95, 0.93>] [0.5 srgb <0.78, 0.16, 0.12>] [1 srgb <0.78, 0.16, 0.12>] } }
    finish { diffuse 0.85 }
  }
  cylinder { <0, 12, 0>, <0, 12.4, 0>, 2.1 pigment { srgb <0.25, 0.25, 0.25> } }
  cylinder { <0, 12.4, 0>, <0, 14.0, 0>, 1.1 pigment { srgb <0.95, 0.90, 0.70> } finish { emission 0.4 } }
  cone { <0, 14.0, 0>, 1.4, <0, 15.4, 0>, 0.1 pigment { srgb <0.78, 0.16, 0.12> } }
  scale 1.25
  translate IsletTop - y * 0.5
}

// ---------------------------------------------------------------- boats

#macro Sailboat(P, Heading, L)
  union {
    intersection {
      sphere { 0, 1 scale <L * 0.18, L * 0.16, L * 0.5> }
      plane { y, 0 }
      pigment { srgb <0.95, 0.95, 0.95> }
    }
    triangle { <0, 0.1, -L * 0.05>, <0, L * 1.05, -L * 0.02>, <0, 0.25, -L * 0.42>
      pigment { srgb <0.98, 0.97, 0.94> } finish { diffuse 0.9 } }
    triangle { <0, 0.1, L * 0.02>, <0, L * 0.85, -L * 0.01>, <0, 0.2, L * 0.40>
      pigment { srgb <0.96, 0.95, 0.92> } finish { diffuse 0.9 } }
    translate y * 0.05
    rotate y * Heading
    translate P
  }
#end
Sailboat(<-560, 0, 840>, 70, 11)
Sailboat(<300, 0, 1250>, -30, 12)
Sailboat(<-1500, 0, 1700>, 20, 14)
Sailboat(<900, 0, 560>, 120, 9)

// ---------------------------------------------------------------- plants

#declare T_Needles = texture {
  pigment { granite scale 0.8 color_map { [0 srgb <0.16, 0.27, 0.10>] [1 srgb <0.28, 0.40, 0.16>] } }
  normal { granite 1.2 scale 0.35 }
  finish { diffuse 0.75 }
}
#declare T_Cypress = texture {
  pigment { granite scale 0.6 color_map { [0 srgb <0.10, 0.20, 0.08>] [1 srgb <0.20, 0.32, 0.12>] } }
  normal { granite 1.4 scale 0.25 }
  finish { diffuse 0.7 }
}
#declare T_Olive = texture {
  pigment { granite scale 0.5 color_map { [0 srgb <0.38, 0.45, 0.30>] [1 srgb <0.55, 0.60, 0.44>] } }
  normal { granite 1.2 scale 0.25 }
  finish { diffuse 0.75 }
}
#declare T_Bark = texture { pigment { srgb <0.50, 0.40, 0.31> } normal { granite 0.5 scale 0.2 } }

// Umbrella pine: tall bare trunk, broad flat crown.
#macro Pine(P, S)
  union {
    cone { <0, -0.5, 0>, 0.42, <0.6, 8.0, 0.2>, 0.22 texture { T_Bark } }
    // the crown is a loose cluster of flat pads, not one dome
    union {
      sphere { 0, 1 scale <2.6, 0.8, 2.4> translate <0.6, 8.9, 0.2> }
      sphere { 0, 1 scale <2.2, 0.7, 2.0> translate <3.0, 8.3, 1.2> }
      sphere { 0, 1 scale <2.3, 0.7, 2.1> translate <-1.9, 8.4, -0.6> }
      sphere { 0, 1 scale <2.0, 0.6, 2.2> translate <0.9, 8.1, -2.3> }
      sphere { 0, 1 scale <2.0, 0.6, 1.9> translate <-0.6, 8.2, 2.6> }
      sphere { 0, 1 scale <1.6, 0.6, 1.6> translate <3.4, 7.9, -1.6> }
      sphere { 0, 1 scale <1.5, 0.5, 1.5> translate <-3.2, 7.8, 1.8> }
      texture { T_Needles }
    }
    scale S
    rotate y * rand(Seed) * 360
    translate P
  }
#end
// Cypress: dark narrow spire.
#macro Cypress(P, S)
  union {
    cylinder { <0, -0.5, 0>, <0, 1.2, 0>, 0.18 texture { T_Bark } }
    sphere { 0, 1 scale <0.95, 5.0, 0.95> translate y * 5.4 texture { T_Cypress } }
    scale S
    translate P
  }
#end
// Olive: short gnarled trunk, round grey-green crown.
#macro Olive(P, S)
  union {
    cone { <0, -0.3, 0>, 0.25, <0.3, 1.8, 0>, 0.14 texture { T_Bark } }
    union {
      sphere { <0.3, 2.6, 0>, 1.5 scale <1, 0.8, 1> }
      sphere { <1.0, 2.4, 0.6>, 1.0 }
      sphere { <-0.5, 2.3, -0.4>, 1.1 }
      texture { T_Olive }
    }
    scale S
    rotate y * rand(Seed) * 360
    translate P
  }
#end

#declare T_Bush = texture {
  pigment { granite scale 0.4 color_map { [0 srgb <0.20, 0.31, 0.12>] [0.5 srgb <0.33, 0.42, 0.19>] [1 srgb <0.45, 0.47, 0.26>] } }
  normal { granite 1.0 scale 0.2 }
  finish { diffuse 0.75 }
}

// Keep plants off the path, the platform, the temple and the house.
#macro Clear(X, Z)
  ( F_PathDist(X, Z) > 2.2
    & vlength(<X, 0, Z>) > 6
    & vlength(<X - TempleC.x, 0, Z - TempleC.z>) > 11
    & vlength(<X - HouseX, 0, Z - HouseZ>) > 9 )
#end

// Slope test: how level the ground is at a traced point.
#macro Level(X, Z)
  #local N = <0, 0, 0>;
  #local P = trace(NearLand, <X, HMax + 10, Z>, -y, N);
  N.y
#end

// Trees in loose groves, where the ground is dry land and not too steep.
#declare NTrees = (Preview ? 160 : 900);
#declare I = 0;
#while (I < NTrees)
  #declare X = (rand(Seed) - 0.5) * 1400;
  #declare Z = (rand(Seed) - 0.5) * 1400;
  #declare Kind = rand(Seed);
  #declare Grove = F_Wr(X / 90, 2.5, Z / 90);
  #declare G = Ground(X, Z);
  #if (G.y > 4 & Grove > 0.5 & Clear(X, Z))
    #if (Level(X, Z) > 0.88)
      #declare S = 0.8 + 0.4 * rand(Seed);
      #if (Kind < 0.45)
        Pine(G, S)
      #elseif (Kind < 0.70)
        Cypress(G, S)
      #else
        Olive(G, S)
      #end
    #end
  #end
  #declare I = I + 1;
#end

// A few trees placed by hand near the platform, to frame the view.
Pine(Ground(-14, -9), 1.05)
Pine(Ground(-22, 6), 0.9)
Cypress(Ground(9, -12), 1.1)
Cypress(Ground(12, -14), 0.95)
Cypress(Ground(15, -13), 1.0)
Olive(Ground(-9, 12), 1.0)
Olive(Ground(26, 18), 0.9)
Pine(Ground(34, -22), 1.1)
Cypress(Ground(HouseX - 9, HouseZ + 6), 1.1)
Cypress(Ground(HouseX + 8, HouseZ - 7), 1.0)
Olive(Ground(HouseX - 6, HouseZ - 10), 0.9)

// Low shrubs everywhere on the green parts, denser in the hollows.
#declare NBush = (Preview ? 1200 : 9000);
#declare I = 0;
#while (I < NBush)
  #declare R = 4.5 + pow(rand(Seed), 1.6) * 500;
  #declare A = rand(Seed) * 360;
  #declare X = R * sin(radians(A));
  #declare Z = R * cos(radians(A));
  #declare G = Ground(X, Z);
  #if (G.y > 2.5 & F_Wr(X / 40, 3.5, Z / 40) > 0.42 & F_PathDist(X, Z) > 1.6
       & vlength(<X - TempleC.x, 0, Z - TempleC.z>) > 9.5
       & vlength(<X - HouseX, 0, Z - HouseZ>) > 7)
    // smaller close to the camera, where a big one would wall off the view
    #declare S = (0.3 + 0.8 * rand(Seed)) * min(1, 0.35 + R / 40);
    sphere { 0, 1 scale <S * 1.3, S * 0.7, S * 1.2> translate G texture { T_Bush } }
  #end
  #declare I = I + 1;
#end

// Boulders, mostly near the top and along the shore.
#declare T_Boulder = texture {
  pigment { granite scale 0.8 color_map { [0 srgb <0.55, 0.53, 0.50>] [1 srgb <0.74, 0.71, 0.66>] } }
  normal { granite 0.8 scale 0.3 }
  finish { diffuse 0.8 }
}
#declare NRock = (Preview ? 200 : 700);
#declare I = 0;
#while (I < NRock)
  #declare R = 5 + pow(rand(Seed), 1.3) * 320;
  #declare A = rand(Seed) * 360;
  #declare X = R * sin(radians(A));
  #declare Z = R * cos(radians(A));
  #declare G = Ground(X, Z);
  #if (G.y > -1 & F_PathDist(X, Z) > 1.4
       & vlength(<X - TempleC.x, 0, Z - TempleC.z>) > 9.5
       & vlength(<X - HouseX, 0, Z - HouseZ>) > 7
       & (G.y < 6 | rand(Seed) < 0.35))
    #declare S = 0.3 + 1.4 * pow(rand(Seed), 2);
    blob {
      threshold 0.5
      sphere { <0, 0, 0>, 1.0, 1 }
      sphere { <0.5 * rand(Seed), 0.3, 0.4 * rand(Seed)>, 0.8, 1 }
      sphere { <-0.4 * rand(Seed), 0.1, -0.5 * rand(Seed)>, 0.7, 1 }
      scale <S * 1.3, S * 0.8, S>
      rotate y * rand(Seed) * 360
      translate G
      texture { T_Boulder }
    }
  #end
  #declare I = I + 1;
#end
