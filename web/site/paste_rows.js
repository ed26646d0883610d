// What a paste puts into a one-line box, as the desktop window reads the clipboard:
//   firstLine("200\n")                     -> "200"
//   sixValues("100\t100\t45\t45\t45\t45")  -> ["100", "100", "45", "45", "45", "45"]
//   sixValues("100;100;45;45;45;45")       -> the same (also commas, spaces, six lines)
//   sixValues("1,5;2;3;4;5;6") with ","    -> ["1,5", "2", "3", "4", "5", "6"]
//   sixValues("100 100 45 45 45")          -> null (five values)
'use strict';

const PasteRows = (() => {
  const LINE_BREAK = /\r\n|[\n\r\v\f\u0085\u2028\u2029]/;

  function firstLine(text) {
    return text.split(LINE_BREAK)[0];
  }

  // Only spaces surround a value, as the boxes themselves skip them.
  function withoutSpaces(field) {
    return field.replace(/^ +| +$/g, '');
  }

  // Split at tabs, else semicolons, else commas unless they are the decimal separator,
  // else runs of spaces.
  function fields(line, decimalSeparator) {
    for (const delimiter of ['\t', ';', ',']) {
      if (delimiter === decimalSeparator || !line.includes(delimiter)) continue;
      return line.split(delimiter).map(withoutSpaces);
    }
    return line.split(' ').filter((field) => field !== '');
  }

  // Exactly six numbers in one line or six lines, else null. `isNumber` reads a value
  // as the boxes do.
  function sixValues(text, decimalSeparator, isNumber) {
    const lines = text.split(LINE_BREAK);
    while (lines.length > 0 && lines[lines.length - 1].trim() === '') lines.pop();
    let values = [];
    if (lines.length === 1) values = fields(lines[0], decimalSeparator);
    else if (lines.length === 6) values = lines.map(withoutSpaces);
    if (values.length !== 6) return null;
    return values.every((value) => value !== '' && isNumber(value)) ? values : null;
  }

  return { firstLine, sixValues };
})();
