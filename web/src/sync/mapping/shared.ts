// Little helpers shared by the table mappings outside the selling records. Pure.
import { type Row, applyDefaultCompany, first, renameKeys } from './rules';

/** The row's company, with the main company as the text "default". */
export const companyOrDefault = (row: Row, chain = first) => chain(row, ['companyId', 'company_id'], 'default');

/** Pull mapper that renames the listed columns and applies the company on pull. */
export const renamingPull = (pairs: Record<string, string>, withCompany = true) => (cloud: Row) => {
  const row: Row = { ...cloud };
  if (withCompany) applyDefaultCompany(row);
  return renameKeys(row, pairs);
};

/** A JSON object column, whether it arrives parsed or as text; anything else is null. */
export function parseObject(text: unknown): Row | null {
  if (text && typeof text === 'object' && !Array.isArray(text)) return text as Row;
  if (typeof text !== 'string') return null;
  try {
    const v = JSON.parse(text);
    return v && typeof v === 'object' && !Array.isArray(v) ? v : null;
  } catch {
    return null;
  }
}
