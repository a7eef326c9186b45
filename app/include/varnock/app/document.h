#pragma once

#include "varnock/window/form.h"
#include "varnock/window/routines.h"

#include <QString>

namespace varnock {

// The stack-up as a document: the file in use, if any, and the inputs it holds. The window's
// inputs count as modified while they differ from those, whatever made them differ, so typing
// a text back to what the file holds makes them unmodified again.
class Document {
public:
    explicit Document(const Form& form) : form_(form) {}

    // The inputs as they are now become those of the file at path; an empty path stands for
    // the start-up stack, with no file in use.
    void adopt(const QString& path);

    const QString& file() const { return file_; }
    bool modified() const;

private:
    const Form& form_;
    QString file_;
    Stackup held_;
};

} // namespace varnock
