/*
 * Builds and combines 4x4 transforms for column vectors: at(row, column) addresses an element, and
 * the translation sits in column 3. In a product a * b, therefore, b acts on a point first.
 */
#include "platform/core/Matrix4.hpp"

#include <cmath>
#include <numbers>

namespace hh {

Matrix4 Matrix4::trs(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The columns are the rotated axes, each stretched by its own scale, so a point is scaled
    // first, then rotated, then moved. Row 3 stays as the default constructor leaves it.
    Vector3 axes[3] = {rotation * Vector3::right() * scale.x, rotation * Vector3::up() * scale.y,
                       rotation * Vector3::forward() * scale.z};
    Matrix4 r;
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

Matrix4 Matrix4::perspective(float fovDegrees, float aspect, float near, float far) {
    // Dividing by 360 halves the angle while converting it to radians: 90 degrees gives tan(45°) =
    // 1, so f = 1.
    float f = 1.0f / std::tan(fovDegrees * std::numbers::pi_v<float> / 360.0f);
    Matrix4 r;
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Depth maps near to -1 and far to 1 after the division by w, which row 3 sets to z. With near
    // 1 and far 3 the terms are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3. Near and far must
    // differ.
    r.at(2, 2) = (far + near) / (far - near);
    r.at(2, 3) = -2.0f * far * near / (far - near);
    r.at(3, 2) = 1;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(row, k) * o.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

Vector3 Matrix4::transformPoint(Vector3 p) const {
    float v[4];
    for (int row = 0; row < 4; ++row)
        v[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    // A w of 0 has no finite image; the undivided coordinates are returned instead of infinities.
    float w = v[3] != 0 ? v[3] : 1.0f;
    return {v[0] / w, v[1] / w, v[2] / w};
}

// Leaves out column 3, so translation has no effect; scale does, and the result is not normalised.
Vector3 Matrix4::transformDirection(Vector3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
            at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

std::optional<Matrix4> Matrix4::inverse() const {
    // Gauss-Jordan elimination with partial pivoting on [this | identity].
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            a[r][c] = c < 4 ? at(r, c) : (c - 4 == r ? 1.0 : 0.0);
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // No usable pivot means the matrix is singular. The limit is absolute, so an axis scaled
        // below 1e-12 counts as singular too.
        if (std::fabs(a[pivot][col]) < 1e-12) return std::nullopt;
        if (pivot != col)
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[col][c]);
        double inv = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c)
            a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0) continue;
            // Copied first, because the loop below overwrites a[r][col] itself. Clearing rows
            // above and below the pivot turns the left half into the identity and the right half
            // into the inverse.
            double k = a[r][col];
            for (int c = 0; c < 8; ++c)
                a[r][c] -= k * a[col][c];
        }
    }
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.at(r, c) = static_cast<float>(a[r][c + 4]);
    return out;
}

} // namespace hh
