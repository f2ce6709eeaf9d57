// The customers CSV. Cells that a spreadsheet would run as a formula get a leading apostrophe.
export interface ExportFields {
  name: boolean;
  phone: boolean;
  address: boolean;
  email: boolean;
  gstin: boolean;
  group: boolean;
  totalSpend: boolean;
}

export const DEFAULT_EXPORT_FIELDS: ExportFields = { name: true, phone: true, address: false, email: false, gstin: false, group: false, totalSpend: true };

const COLUMNS: [keyof ExportFields, string][] = [
  ['name', 'Name'], ['phone', 'Phone'], ['address', 'Address'], ['email', 'Email'], ['gstin', 'GSTIN'], ['group', 'Group/Block'], ['totalSpend', 'Total Spend'],
];

/** Text that would start a formula (=, +, -, @, tab, carriage return) is kept as text. */
export function neutraliseCell(value: unknown): string {
  const text = value === null || value === undefined ? '' : String(value);
  return /^[=+\-@\t\r]/.test(text) ? `'${text}` : text;
}

const quoted = (value: unknown) => `"${neutraliseCell(value).replace(/"/g, '""')}"`;

export interface ExportCustomer {
  name?: unknown;
  phone?: unknown;
  street?: unknown;
  address?: unknown;
  email?: unknown;
  gstin?: unknown;
  group?: unknown;
  totalSpend?: number;
}

export function customersCsv(rows: readonly ExportCustomer[], fields: ExportFields): string {
  const cols = COLUMNS.filter(([key]) => fields[key]);
  const lines = [cols.map(([, title]) => title).join(',')];
  for (const r of rows) {
    lines.push(cols.map(([key]) => {
      if (key === 'totalSpend') return String(Number(r.totalSpend) || 0);
      if (key === 'address') return quoted(r.street || r.address);
      return quoted(r[key]);
    }).join(','));
  }
  return lines.join('\n');
}
