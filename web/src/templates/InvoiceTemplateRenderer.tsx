// The one entry through which a bill, quotation, estimate, purchase or credit note is drawn as an A4
// page: prepares the data once, picks the template and wraps it with the zero-value rules, the TDS
// figure and the customer hand-over section. The same element is shown, printed and captured.
import { forwardRef, useMemo, type CSSProperties } from 'react';
import { BoxedTemplate } from './a4/BoxedTemplate';
import { ColouredTemplate } from './a4/ColouredTemplate';
import { FormalTemplate } from './a4/FormalTemplate';
import { RestockTemplate } from './a4/RestockTemplate';
import { BillMetaLines, CustomerHandoverSection } from './blocks';
import { prepareDocument, type BillCreatorContext } from './prepare';
import { isThermalTemplateSettings } from './settings';
import { isTrovatyTemplate } from './templates';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

export interface InvoiceTemplateRendererProps {
  seller: Obj; buyer: Obj; invoiceDetails: Obj; items: Obj[]; totals: Obj; templateSettings: Obj;
  getBillTitle?: (() => string) | null; context?: BillCreatorContext; onSignatureLayout?: (fields: Obj) => void;
}

const ZERO_VALUE_CSS = `[data-zero-value="1"] [data-price="1"], [data-zero-value="1"] [data-totals="1"], [data-zero-value="1"] [data-block="payment-summary"],
[data-zero-value="1"] [data-block="qr"] { display: none !important; }`;

const mm = (v: unknown, fallback: number) => {
  const n = Number(v);
  return `${Number.isFinite(n) && v !== '' && v != null ? Math.max(0, n) : fallback}mm`;
};

/** Root properties of a page template: 210 mm wide, the settings' margins as padding, and its marks. */
export function templateRootProps(settings: Obj, templateId: string, zeroValue: boolean): { style: CSSProperties; attrs: Obj } {
  const size = String(settings?.paperSize || 'a4').toLowerCase();
  return {
    style: {
      width: '210mm', maxWidth: '210mm', height: 'auto', background: '#ffffff', boxSizing: 'border-box',
      padding: `${mm(settings?.marginTop, 4)} ${mm(settings?.marginRight, 6)} ${mm(settings?.marginBottom, 4)} ${mm(settings?.marginLeft, 6)}`,
    },
    attrs: { 'data-template-id': templateId, 'data-page-size': size === 'a3' || size === '4x6' ? size : 'a4', 'data-zero-value': zeroValue ? '1' : '0' },
  };
}

export const InvoiceTemplateRenderer = forwardRef<HTMLDivElement, InvoiceTemplateRendererProps>(function InvoiceTemplateRenderer(props, ref) {
  const prepared = useMemo(() => prepareDocument(props), [props]);
  const { templateId, settings, zeroValue, workflow, doc } = prepared;
  const root = templateRootProps(settings, templateId, zeroValue);
  const Template = isTrovatyTemplate(templateId) ? BoxedTemplate : /^trova\d+$/.test(templateId) ? FormalTemplate : ColouredTemplate;
  const thermal = isThermalTemplateSettings(settings);
  const fontSize = { xs: 11, sm: 12, base: 14, lg: 16, xl: 18 }[String(settings.fontSize) as 'sm'] ?? 14;
  const raw = props.invoiceDetails ?? {};
  if (raw.docType === 'restock' || raw.category === 'restock') {
    return (
      <div ref={ref} className="invoice-template-root" style={{ ...root.style, fontSize }} {...root.attrs} data-template-id="restock">
        <RestockTemplate seller={props.seller} request={raw} lines={props.items} totals={props.totals} />
      </div>
    );
  }
  return (
    <div ref={ref} className={`invoice-template-root${zeroValue ? ' zero-value' : ''}`} style={{ ...root.style, fontSize }} {...root.attrs}>
      {zeroValue && <style>{ZERO_VALUE_CSS}</style>}
      {thermal && <div className="mx-auto mb-2 w-fit border border-dashed px-2 text-center"><BillMetaLines doc={doc} settings={settings} layout="inline" /></div>}
      <Template {...prepared} onSignatureLayout={props.onSignatureLayout} />
      {!(doc.documentStatus === 'draft' && workflow?.status !== 'signed') && (
        <CustomerHandoverSection workflow={workflow && props.items.some((l) => l.dropoffChecklist?.length) ? { ...workflow, checklistItems: [] } : workflow} />
      )}
    </div>
  );
});
