// Text that a spreadsheet would run as a formula when the file is opened or re-typed.
const FORMULA_START = /^[=+\-@\t\r]/;

export function looksLikeFormula(value: string): boolean {
  return FORMULA_START.test(value);
}

/** For plain-text files (CSV): a leading apostrophe makes the cell text. */
export function neutraliseFormula(value: string): string {
  return FORMULA_START.test(value) ? `'${value}` : value;
}
