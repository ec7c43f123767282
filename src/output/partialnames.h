#pragma once

#include <QString>

// What both forms of OutputFile share: the hidden names a file has while it is written.
namespace velastra {

// The hidden name's last part: ".part", or the output's own extension where a writer needs it.
QString partial_ending(const QString &output_name, bool like_output);
// ".NAME.TAG.ENDING".
QString partial_name(const QString &output_name, const QString &tag, const QString &ending);
// Six letters or digits, at random.
QString random_tag();

} // namespace velastra
