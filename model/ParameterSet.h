#ifndef PARAMETERSET_H
#define PARAMETERSET_H

#include "ModelParameter.h"

#include <QObject>

class ParameterSetAutoFit;
class QWidget;

// The table of the 24 model parameters with their five components
// (value, slider bounds, button steps). Edits made by the user in the main
// window pass check = true and are guarded by plausibility questions.
class ParameterSet : QObject
{
    Q_OBJECT

public:
    explicit ParameterSet(QWidget* dialogParent, QObject* parent = nullptr);
    ~ParameterSet() override;

    double get(int parameter, int component) const;
    void set(int parameter, int component, double value, bool check);

    // The four parameters whose maximum is asked about before it goes beyond a
    // recommended value (the model tends to poles there): that value and the
    // question, translated. False for every other parameter.
    static bool maximumQuestion(int parameter, double* recommended, QString* question);

    ParameterSet* clone() const;
    ParameterSetAutoFit* toAutoFitValues() const;

    QWidget* dialogParent;
    double values[ModelParameter::Count][ParameterComponent::Count];

private:
    enum class Answer { New, Recommended, Keep };
    // Three buttons: Yes new value, No recommended value, Cancel keep the old one.
    Answer askThreeButtons(const QString& text) const;
    // Two buttons: Yes new value, Cancel keep the old one.
    Answer askTwoButtons(const QString& text) const;
    void store(int parameter, int component, Answer answer, double value, double recommended);
    void setMaximumChecked(int parameter, double value, double threshold, const QString& question);
    void setDa3Checked(double value);
};

#endif
