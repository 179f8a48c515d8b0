/*
 * Affine matrix arithmetic for placing objects: trs builds a local matrix, operator* chains parent
 * and child, and inverse leads back from world to local space. The bottom row 0 0 0 1 is not
 * stored, so each routine accounts for it by hand.
 */
#include "engine/math.h"

#include <cstdio>

namespace engine {

std::string Vec3::str() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%g, %g, %g)", x, y, z);
  return buf;
}

Mat4 Mat4::trs(Vec3 t, Vec3 e, Vec3 s) {
  constexpr float d2r = 3.14159265358979f / 180.0f;
  float cx = std::cos(e.x * d2r), sx = std::sin(e.x * d2r);
  float cy = std::cos(e.y * d2r), sy = std::sin(e.y * d2r);
  float cz = std::cos(e.z * d2r), sz = std::sin(e.z * d2r);
  // R = Ry * Rx * Rz
  float r[3][3];
  r[0][0] = cy * cz + sy * sx * sz;
  r[0][1] = -cy * sz + sy * sx * cz;
  r[0][2] = sy * cx;
  r[1][0] = cx * sz;
  r[1][1] = cx * cz;
  r[1][2] = -sx;
  r[2][0] = -sy * cz + cy * sx * sz;
  r[2][1] = sy * sz + cy * sx * cz;
  r[2][2] = cy * cx;
  Mat4 out;
  const float sc[3] = {s.x, s.y, s.z};
  for (int i = 0; i < 3; ++i) {
    // Scaling the columns applies the scale before the rotation, along the object's own axes.
    for (int j = 0; j < 3; ++j) out.m[i][j] = r[i][j] * sc[j];
  }
  out.m[0][3] = t.x;
  out.m[1][3] = t.y;
  out.m[2][3] = t.z;
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 out;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float v = 0;
      for (int k = 0; k < 3; ++k) v += m[i][k] * o.m[k][j];
      // The unstored bottom row of `o` adds its 1 here; without it the left matrix's translation
      // would be lost.
      if (j == 3) v += m[i][3];
      out.m[i][j] = v;
    }
  }
  return out;
}

Vec3 Mat4::point(Vec3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation, as suits directions and offsets.
Vec3 Mat4::vector(Vec3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
}

Mat4 Mat4::inverse() const {
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Mat4 out;
  if (std::fabs(det) < 1e-12f) return out;  // degenerate (zero scale): identity is the safest answer
  float inv = 1.0f / det;
  out.m[0][0] = (e * i - f * h) * inv;
  out.m[0][1] = (c * h - b * i) * inv;
  out.m[0][2] = (b * f - c * e) * inv;
  out.m[1][0] = (f * g - d * i) * inv;
  out.m[1][1] = (a * i - c * g) * inv;
  out.m[1][2] = (c * d - a * f) * inv;
  out.m[2][0] = (d * h - e * g) * inv;
  out.m[2][1] = (b * g - a * h) * inv;
  out.m[2][2] = (a * e - b * d) * inv;
  // The inverse translation is the old one taken through the inverted 3x3 part and negated. With
  // scale 2 and x offset 10 it is -5, so world 14 gives 14 * 0.5 - 5 = 2.
  Vec3 t = translation();
  Vec3 it = out.vector(t);
  out.m[0][3] = -it.x;
  out.m[1][3] = -it.y;
  out.m[2][3] = -it.z;
  return out;
}

// Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. For -2.5 the floor is -3, which
// is odd, so the result is -2.
float roundHalfEven(float v) {
  double x = v;
  double fl = std::floor(x);
  double diff = x - fl;
  if (diff > 0.5) return static_cast<float>(fl + 1);
  if (diff < 0.5) return static_cast<float>(fl);
  return static_cast<float>(std::fmod(fl, 2.0) == 0 ? fl : fl + 1);
}

}  // namespace engine
