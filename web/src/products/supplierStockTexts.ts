// The refusal of a supplier name already used for another kind of stock, in the three languages.
import { addTranslations, t } from '../core/i18n';
import type { SupplierKind } from './supplierStock';

const en = {
  supplierStock: {
    kind: { 'sales-standard': 'Sales (Standard)', 'service-standard': 'Service (Standard)', 'sales-daily': 'Sales (Daily)', 'service-daily': 'Service (Daily)' },
    duplicate: '"{{name}}" already exists as a {{kind}} supplier. A supplier name can be used in only one place — pick the existing supplier from the list to add stock under it, or use a different name (e.g. "{{name}} Service").',
  },
};

const hi: typeof en = {
  supplierStock: {
    kind: { 'sales-standard': 'बिक्री (सामान्य)', 'service-standard': 'सर्विस (सामान्य)', 'sales-daily': 'बिक्री (दैनिक)', 'service-daily': 'सर्विस (दैनिक)' },
    duplicate: '"{{name}}" पहले से {{kind}} सप्लायर के रूप में मौजूद है। एक सप्लायर का नाम केवल एक जगह इस्तेमाल हो सकता है — स्टॉक जोड़ने के लिए सूची से मौजूदा सप्लायर चुनें, या कोई दूसरा नाम रखें (जैसे "{{name}} Service")।',
  },
};

const kn: typeof en = {
  supplierStock: {
    kind: { 'sales-standard': 'ಮಾರಾಟ (ಸಾಮಾನ್ಯ)', 'service-standard': 'ಸೇವೆ (ಸಾಮಾನ್ಯ)', 'sales-daily': 'ಮಾರಾಟ (ದೈನಂದಿನ)', 'service-daily': 'ಸೇವೆ (ದೈನಂದಿನ)' },
    duplicate: '"{{name}}" ಈಗಾಗಲೇ {{kind}} ಸರಬರಾಜುದಾರರಾಗಿ ಇದೆ. ಒಂದು ಸರಬರಾಜುದಾರರ ಹೆಸರನ್ನು ಒಂದೇ ಕಡೆ ಬಳಸಬಹುದು — ಸ್ಟಾಕ್ ಸೇರಿಸಲು ಪಟ್ಟಿಯಿಂದ ಇರುವ ಸರಬರಾಜುದಾರರನ್ನು ಆಯ್ಕೆಮಾಡಿ, ಅಥವಾ ಬೇರೆ ಹೆಸರು ಬಳಸಿ (ಉದಾ. "{{name}} Service").',
  },
};

addTranslations({ en, hi, kn });

/** A supplier name already used for another kind of stock, said in the chosen language. */
export function sayDuplicateSupplier(name: string, kind: SupplierKind): string {
  return t('supplierStock.duplicate', { name, kind: t(`supplierStock.kind.${kind}`) });
}
