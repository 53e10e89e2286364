// pcaeig's rotated loadings, communalities, component correlations and
// scores against those of R's psych::principal on R's own data sets and a
// wide table, committed with the script that made them
// (data/foreign/psych/make_references.R), so that R is not needed here.
// psych signs a component by the sum of its loadings, pcaeig by its
// largest loading; the references are signed as pcaeig signs before the
// comparison.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loadingstable.h"
#include "matrixinput.h"
#include "rotation.h"
#include "scores.h"
#include "statistics.h"

namespace {

using namespace pcaeig;

const std::string kDir = std::string(FOREIGN_DATA_DIR) + "/psych/";

struct Reference {
    Matrix loadings, correlations, scores;
    Eigen::VectorXd communalities;
};

// A block "name rows cols" then its rows, one a line, after its name.
Matrix block(std::istream &in, const std::string &name, bool vector = false) {
    // cols starts at 1 so that a vector block, which gives only its row count, is read as a
    // one-column matrix.
    Eigen::Index rows = 0, cols = 1;
    in >> rows;
    if (!vector) in >> cols;
    Matrix m(rows, cols);
    // Reads the values row by row: index i goes to row i / cols, column i % cols. With 3 columns,
    // for example, i = 4 lands in row 1, column 1.
    for (Eigen::Index i = 0; i < m.size(); ++i) in >> m(i / cols, i % cols);
    // A short or malformed block leaves the stream failed, and the failure is reported under the
    // block's name.
    EXPECT_TRUE(in) << name;
    return m;
}

Reference read_reference(const std::string &file) {
    std::ifstream in(kDir + file);
    EXPECT_TRUE(in) << file;
    std::string call;
    // The first line, the R call that made the file, is skipped.
    std::getline(in, call);
    Reference r;
    for (std::string name; in >> name;) {
        if (name == "loadings") r.loadings = block(in, name);
        if (name == "communalities") r.communalities = block(in, name, true).col(0);
        if (name == "correlations") r.correlations = block(in, name);
        if (name == "scores") r.scores = block(in, name);
    }
    const Eigen::Index k = r.loadings.cols();
    // A file with no correlations block stands for uncorrelated components. The identity of size k
    // gives the sign flips and the comparison a matrix of the right shape.
    if (r.correlations.size() == 0) r.correlations = Matrix::Identity(k, k);
    // Signed as pcaeig signs: each component's largest loading positive.
    for (Eigen::Index c = 0; c < k; ++c) {
        Eigen::Index largest;
        r.loadings.col(c).cwiseAbs().maxCoeff(&largest);
        if (r.loadings(largest, c) > 0) continue;
        // Flipping component c negates its row and its column of the correlations. Its diagonal
        // entry is negated twice and stays 1, while a correlation of 0.3 with another component
        // becomes -0.3.
        r.loadings.col(c) *= -1;
        r.correlations.row(c) *= -1;
        r.correlations.col(c) *= -1;
        // Scores are flipped only when the file has them.
        if (r.scores.size()) r.scores.col(c) *= -1;
    }
    return r;
}

void expect_near(const Matrix &ours, const Matrix &theirs, const char *what) {
    // The shapes are checked first because subtracting matrices of different sizes is not allowed.
    // A failed ASSERT leaves only this helper, not the test.
    ASSERT_EQ(ours.rows(), theirs.rows()) << what;
    ASSERT_EQ(ours.cols(), theirs.cols()) << what;
    // Everything is judged by the largest absolute difference, which must be at most 1e-6.
    EXPECT_LE((ours - theirs).cwiseAbs().maxCoeff(), 1e-6) << what << ":\n"
                                                           << ours << "\nR:\n"
                                                           << theirs;
}

struct Case {
    const char *name;
    Rotation rotation;
};

class AgainstR : public ::testing::TestWithParam<Case> {};

TEST_P(AgainstR, LoadingsCommunalitiesAndScores) {
    const Case c = GetParam();
    const Reference r =
        read_reference(std::string(c.name) + "_" + rotation_name(c.rotation) + ".ref");
    // Harman74 comes as an association matrix, not a table of observations, so it is read
    // differently and has no scores to compare.
    const bool matrix = std::string(c.name) == "Harman74";
    FILE *in = std::fopen((kDir + c.name + ".csv").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::vector<double> spread;
    Table table;
    Matrix association;
    if (matrix) {
        Association read = read_association(in, Reading{}, false);
        association = std::move(read.matrix);
        spread = std::move(read.spread);
    } else {
        table = read_table(in, Reading{});
        association = association_matrix(table, false, spread);
    }
    std::fclose(in);

    const Components components = principal_components(association);
    // Only as many leading components are rotated as R's reference has columns.
    const Rotated rotated = rotate(components.loadings.leftCols(r.loadings.cols()), c.rotation);
    expect_near(rotated.loadings, r.loadings, "loadings");
    expect_near(rotated.correlations, r.correlations, "correlations");
    const std::vector<double> h2 = communalities(rotated.loadings, rotated.correlations);
    // The communalities come back as a std::vector. This view lets them be compared as an Eigen
    // vector without copying.
    expect_near(Eigen::Map<const Eigen::VectorXd>(h2.data(), static_cast<Eigen::Index>(h2.size())),
                r.communalities, "communalities");
    if (matrix) return;

    // The score weights are built from the unrotated components, with the rotation applied through
    // score_map.
    const Matrix weights = score_weights(components, association, spread, false, rotated.score_map);
    const Eigen::Index p = static_cast<Eigen::Index>(table.cols);
    const Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>
        values(table.values.data(), static_cast<Eigen::Index>(table.rows), p);
    // Only the first ten observations are scored, centred on the column means. The reference
    // scores must therefore have ten rows to pass the shape check.
    const Matrix centred = values.topRows(10).rowwise() - table.moments.mean().transpose();
    expect_near(centred * weights, r.scores, "scores");
}

INSTANTIATE_TEST_SUITE_P(
    Psych, AgainstR,
    ::testing::Values(Case{"USJudgeRatings", Rotation::varimax},
                      Case{"USJudgeRatings", Rotation::promax},
                      Case{"USJudgeRatings", Rotation::none}, Case{"attitude", Rotation::varimax},
                      Case{"attitude", Rotation::promax}, Case{"attitude", Rotation::none},
                      Case{"swiss", Rotation::varimax}, Case{"swiss", Rotation::promax},
                      Case{"swiss", Rotation::none}, Case{"wide", Rotation::varimax},
                      Case{"wide", Rotation::promax}, Case{"wide", Rotation::none},
                      Case{"Harman74", Rotation::varimax}, Case{"Harman74", Rotation::promax}),
    [](const ::testing::TestParamInfo<Case> &info) {
        // A test name such as swiss_promax joins the data set and the rotation, the same stem as
        // its reference file.
        return std::string(info.param.name) + "_" + rotation_name(info.param.rotation);
    });

} // namespace
