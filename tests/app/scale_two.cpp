// Linked into the picture's tests at scale 2: the screen's scale is set
// before the test main makes the application. (A second variable in the
// discovered tests' ENVIRONMENT property does not reach them: the property's
// list is split into separate arguments on the way.)
#include <QtGlobal>

namespace {

const bool scaleSet = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || qputenv("QT_SCALE_FACTOR", "2");

}  // namespace
