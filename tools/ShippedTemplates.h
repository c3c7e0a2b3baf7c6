#ifndef SHIPPEDTEMPLATES_H
#define SHIPPEDTEMPLATES_H

#include <QString>

// The eight templates shipped in data/templates/, one kind of carbon each,
// measured with Cu Kα (1.5418 Å). Their numbers and where they come from are
// given in data/templates/README.md.
namespace ShippedTemplates {
// Writes 1.tpl to 8.tpl into outDir through the program's own template writer,
// with the parameter names and default values of appDir's data folder (the
// rows a template leaves out keep their defaults). False, with the reason in
// error, when anything cannot be read or written.
bool write(const QString& appDir, const QString& outDir, QString* error);
} // namespace ShippedTemplates

#endif
