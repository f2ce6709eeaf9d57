// The invoice templates a shop can choose per document kind, the colours choosing one applies, and
// the show-switches of the thermal layouts.
type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form template settings

export interface TemplateEntry { id: string; name: string; description: string }

const rows: [string, string, string][] = [
  ['classic', 'Classic', 'Traditional invoice layout'],
  ['modern', 'Modern', 'Clean, minimalist design'],
  ['professional', 'Professional', 'Corporate style with more details'],
  ['compact', 'Compact', 'Space-efficient layout'],
  ['colorful', 'Colorful', 'Modern with accent colors'],
  ['detailed', 'Detailed', 'Full-featured with all fields'],
  ['executive', 'Executive', 'Premium professional design'],
  ['bold', 'Bold', 'Strong headers & high contrast'],
  ['clean', 'Clean', 'Minimalist & airy layout'],
  ['geometric', 'Geometric', 'Modern shapes & patterns'],
  ['curve', 'Curve', 'Elegant curved header'],
  ['tech', 'Tech', 'Technical & grid-based'],
  ['enterprise', 'Enterprise', 'High-end corporate look'],
  ['corporate', 'Corporate', 'Clean, professional slate theme'],
  ['vibrant', 'Vibrant', 'Bold colors & modern layout'],
  ['hightech', 'HighTech', 'SaaS/Tech inspired design'],
  ['simple', 'Simple', 'Pure minimalist, no clutter'],
  ['premiumred', 'Premium Red', 'Bold red accents, high impact'],
  ['elegant', 'Elegant', 'Serif typography, luxury feel'],
  ['businessblue', 'Business Blue', 'Deep blue professional suite'],
  ['freshteal', 'Fresh Teal', 'Modern teal aesthetic'],
  ['corporatebanner', 'Corporate Banner', 'Full-width header banner'],
  ['trova1', 'Trova 1', 'Modern B2B GST Pro with sidebar'],
  ['trova2', 'Trova 2', 'Elegant with HSN Tax Analysis'],
  ['trova5', 'Trova 5', 'Classic GST Formal layout'],
  ['trova6', 'Trova 6', 'Blue Corporate professional'],
  ['trova7', 'Trova 7', 'Simple bordered detailed'],
  ['trova8', 'Trova 8', 'Clean service invoice'],
  ['trova12', 'Trova 12', 'Formal corporate declaration'],
  ['trova13', 'Trova 13', 'Retail hypermarket tax invoice (A4)'],
  ['trova14', 'Trova 14', 'Traditional merchant — ornamental A4'],
  ['trovaty1', 'Trova TY 1', 'Black and white boxed invoice'],
  ['trovaty2', 'Trova TY 2', 'Black and white serial / IMEI invoice'],
  ['trovaty3', 'Trova TY 3', 'Black and white exchange details'],
  ['trovaty4', 'Trova TY 4', 'Black and white return details'],
  ['trovaty5', 'Trova TY 5', 'Black and white exchange and return details'],
];
export const TEMPLATE_CATALOGUE: readonly TemplateEntry[] = Object.freeze(rows.map(([id, name, description]) => ({ id, name, description })));

export const isTrovatyTemplate = (id: unknown): boolean => /^trovaty[1-5]$/i.test(String(id ?? ''));

const ESTIMATE_TEMPLATES = new Set(['classic', 'modern', 'compact', 'detailed', 'colorful', 'geometric', 'corporate', 'trova13', 'trova1']);

export const TEMPLATE_CATEGORIES = [
  ['sales', 'Sales Invoice'], ['service', 'Service Invoice'], ['wholesale', 'Wholesale Invoice'], ['quotation', 'Quotation'],
  ['estimate', 'Estimate'], ['shipping', 'Shipping Label'], ['purchase', 'Purchase Invoice'],
] as const;
export type TemplateCategory = (typeof TEMPLATE_CATEGORIES)[number][0];

export function templatesForCategory(category: string): TemplateEntry[] {
  if (category !== 'estimate') return [...TEMPLATE_CATALOGUE];
  return TEMPLATE_CATALOGUE.filter((t) => ESTIMATE_TEMPLATES.has(t.id) || isTrovatyTemplate(t.id));
}

export interface ThemePreset { primaryColor: string; secondaryColor: string; textColor: string; accentColor: string }
const theme = (primaryColor: string, secondaryColor: string, textColor: string, accentColor: string): ThemePreset =>
  ({ primaryColor, secondaryColor, textColor, accentColor });

export const TEMPLATE_THEME_PRESETS: Readonly<Record<string, ThemePreset>> = Object.freeze({
  bold: theme('#111827', '#374151', '#1f2937', '#facc15'),
  clean: theme('#2563eb', '#374151', '#374151', '#e5e7eb'),
  geometric: theme('#1d4ed8', '#374151', '#1f2937', '#bfdbfe'),
  curve: theme('#1f2937', '#374151', '#374151', '#eab308'),
  tech: theme('#0d9488', '#374151', '#111827', '#14b8a6'),
  enterprise: theme('#111827', '#4b5563', '#1f2937', '#d97706'),
  corporate: theme('#334155', '#64748b', '#334155', '#0ea5e9'),
  vibrant: theme('#7c3aed', '#4b5563', '#1f2937', '#facc15'),
  hightech: theme('#4f46e5', '#64748b', '#1e293b', '#818cf8'),
  simple: theme('#000000', '#666666', '#000000', '#cccccc'),
  premiumred: theme('#dc2626', '#64748b', '#333333', '#fca5a5'),
  elegant: theme('#0f172a', '#94a3b8', '#2c3e50', '#cbd5e1'),
  businessblue: theme('#1e3a8a', '#64748b', '#334155', '#93c5fd'),
  freshteal: theme('#0d9488', '#99f6e4', '#111827', '#ccfbf1'),
  corporatebanner: theme('#1e293b', '#94a3b8', '#334155', '#e2e8f0'),
  trova13: theme('#000000', '#4b5563', '#111827', '#c8102e'),
  trova14: theme('#002D62', '#64748b', '#1f2937', '#F28C28'),
  trova15: theme('#111827', '#6b7280', '#111827', '#dc2626'),
  trova16: theme('#0f172a', '#64748b', '#1f2937', '#2563eb'),
  trova17: theme('#000000', '#525252', '#000000', '#404040'),
  classic: theme('#1e40af', '#64748b', '#1f2937', '#dc2626'),
  modern: theme('#475569', '#64748b', '#1e293b', '#3b82f6'),
  professional: theme('#0f172a', '#64748b', '#334155', '#f59e0b'),
  compact: theme('#000000', '#64748b', '#000000', '#ef4444'),
  colorful: theme('#7c3aed', '#64748b', '#1f2937', '#f472b6'),
  detailed: theme('#1e3a8a', '#64748b', '#1f2937', '#ef4444'),
  executive: theme('#0f766e', '#64748b', '#1f2937', '#eab308'),
  default: theme('#1e40af', '#64748b', '#1f2937', '#dc2626'),
});

export interface ThermalPreset {
  showBankDetails: boolean; showTaxBreakdown: boolean; showHSN: boolean; logo: boolean;
  showSellerStreet: boolean; showSellerState: boolean; showSignature: boolean;
  showInvoiceBarcode: boolean; showQR: boolean; showTerms: boolean; showSellerPhone: boolean; showFooter: boolean;
  showBillTime?: boolean; showBillMadeBy?: boolean; showItemBuySellPrice?: boolean;
}
const thermal = (on: boolean): ThermalPreset => ({
  showBankDetails: on, showTaxBreakdown: on, showHSN: on, logo: on, showSellerStreet: on, showSellerState: on, showSignature: on,
  showInvoiceBarcode: false, showQR: true, showTerms: true, showSellerPhone: true, showFooter: true,
});
export const THERMAL_LAYOUT_PRESETS: Readonly<Record<string, ThermalPreset>> = Object.freeze({
  standard: thermal(true), classic: thermal(true), modern: thermal(true), bold: thermal(true), eco: thermal(false),
});

/** The category's block, else the sales block, else the service block. */
export function categoryTemplateBlock(settings: Obj | null | undefined, category: string): Obj {
  return settings?.[category] ?? settings?.sales ?? settings?.service ?? {};
}
