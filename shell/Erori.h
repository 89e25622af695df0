// How the program reports an exception: the class library's default display
// shows the message; the start-up's handlers show the class name, LF CR and
// the message. Every C++ exception counts as the family's: one without a
// class of the family is an "Exception".
#pragma once

#include <QString>
#include <exception>

namespace shell {

QString NumeClasa(const std::exception& e);
QString MesajExceptie(const std::exception& e);
// The class name, the two characters LF and CR, the message.
QString TextGeneral(const std::exception& e);

// The default display of an exception (the message, caption "Quendel").
void ArataExceptia(const std::exception& e);
// The start-up's general handler's display.
void ArataExceptiaGenerala(const std::exception& e);

}  // namespace shell
