/*
 * Computes standard errors for chosen fit parameters of a model, as the unweighted least-squares
 * sandwich estimate evaluated at the true parameter values. The Jacobian J is built column by
 * column: for each parameter a cloned ParameterSet is shifted by one small step and the model is
 * evaluated at every point's x. The products JᵀJ and Jᵀdiag(σ²)J are then accumulated, and JᵀJ is
 * inverted by Gauss-Jordan elimination on an augmented matrix. Each error is the square root of
 * one diagonal entry of the sandwich product.
 */
#ifndef FITSTATISTICS_H
#define FITSTATISTICS_H

#include "ModelParameter.h"
#include "ParameterSet.h"

#include <QPointF>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// Standard errors of unweighted least squares in the given fit parameters at
// the true values: (J^T J)^-1 J^T diag(sigma^2) J (J^T J)^-1, with J the
// derivatives of model(parameters, s) at the points' s, by forward differences.
inline std::vector<double> standardErrors(const std::function<double(const ParameterSet*, double)>& model,
                                          const ParameterSet& truth, const QVector<QPointF>& points,
                                          const std::vector<double>& sigmas, const std::vector<int>& free)
{
    const int n = static_cast<int>(free.size());
    const int m = points.size();
    std::vector<std::vector<double>> J(m, std::vector<double>(n));
    for (int j = 0; j < n; ++j) {
        // Entries of free are fit-parameter indices, so each is mapped to its model-parameter row
        // before it is read or shifted.
        const int row = FitParameter::toModelParameter(free[j]);
        const double value = truth.get(row, ParameterComponent::val);
        ParameterSet* shifted = truth.clone();
        // The step is relative to the value but has a floor: for a value of 2.0, h = 2e-6; for a
        // value of 0, h = 1e-9.
        const double h = 1e-6 * std::max(std::fabs(value), 1e-3);
        // Only the clone is shifted, so truth gives the unshifted reference for every difference
        // quotient.
        shifted->set(row, ParameterComponent::val, value + h, false);
        for (int i = 0; i < m; ++i) {
            const double s = points[i].x();
            J[i][j] = (model(shifted, s) - model(&truth, s)) / h;
        }
        delete shifted;
    }
    // A is n×2n so that it can hold [JᵀJ | I]; B collects Jᵀdiag(σ²)J. The sigmas vector needs at
    // least as many entries as there are points.
    std::vector<std::vector<double>> A(n, std::vector<double>(2 * n, 0.0)), B(n, std::vector<double>(n, 0.0));
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int i = 0; i < m; ++i) {
                A[a][b] += J[i][a] * J[i][b];
                B[a][b] += J[i][a] * J[i][b] * sigmas[i] * sigmas[i];
            }
    for (int a = 0; a < n; ++a)
        A[a][n + a] = 1.0;
    // When elimination finishes, the left half of A is the identity and the right half holds
    // (JᵀJ)⁻¹.
    for (int c = 0; c < n; ++c) { // Gauss-Jordan with partial pivoting
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(A[r][c]) > std::fabs(A[pivot][c]))
                pivot = r;
        std::swap(A[c], A[pivot]);
        const double d = A[c][c];
        for (double& x : A[c])
            x /= d;
        for (int r = 0; r < n; ++r)
            if (r != c) {
                const double f = A[r][c];
                for (int k = 0; k < 2 * n; ++k)
                    A[r][k] -= f * A[c][k];
            }
    }
    std::vector<double> errors(n);
    // The value v is diagonal entry j of inverse·B·inverse, read from the right half of A.
    for (int j = 0; j < n; ++j) {
        double v = 0.0;
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b)
                v += A[j][n + a] * B[a][b] * A[b][n + j];
        errors[j] = std::sqrt(v);
    }
    return errors;
}

#endif
