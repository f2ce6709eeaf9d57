// Labels of the products screens, in the three languages.
import { addTranslations } from '../frame/i18n';

const en = {
  products: {
    subtitle: 'Manage your products and stock levels', stockList: 'Stock List', forecast: 'Smart Forecast',
    tabProducts: '🛍️ Products', tabSpare: '🔧 Spare Parts', tabDamage: '🚫 Damage', lowOnly: 'Low Stock Only',
    search: 'Search products', scan: 'Scan barcode...', all: 'All', none: 'None',
    addProduct: 'Add Product', updateProduct: 'Update Product', editing: '(Editing Mode)', transfer: 'Transfer Stock', openingStock: 'Opening Stock',
    exportExcel: 'Export Excel', importExcel: 'Import Excel', template: 'Download Template', printSelected: 'Print Selected ({{n}})',
    deleteSelected: 'Delete ({{n}})', selectVisible: 'Select Visible', deselectVisible: 'Deselect Visible',
    showing: 'Showing {{shown}} of {{total}} items', loadMore: 'Load More ({{n}} remaining)', allLoaded: '✓ All products loaded',
    totalProducts: 'Total Products', totalBuy: 'Total Buy Value', totalSell: 'Total Sell Value', totalStock: 'Total Stock',
    name: 'Product Name', category: 'Category', subCategory: 'Sub Category', supplier: 'Supplier', buy: 'Buy Price', sell: 'Sell Price',
    wholesale: 'Wholesale', qty: 'Qty', stock: 'Stock', unit: 'Unit', minStock: 'Min Stock', gst: 'GST (%)', hsn: 'HSN Code', barcode: 'Barcode',
    stockDate: 'Stock Date', image: 'Image', actions: 'Actions', edit: 'Edit', delete: 'Delete', restock: 'Add to restock purchase draft',
    restockLow: 'Low stock — Click to add to purchase draft', addImage: 'Upload Photo', removeImage: 'Remove Image', select: 'Select',
    supplierHint: 'Required. Billing lines copy this supplier so COGS and Supplier Payouts group correctly.', cancel: 'Cancel', save: 'Save',
    close: 'Close', saving: 'Saving...', variants: '{{n}} variants', noProducts: 'No products yet',
    importReady: '{{n}} items ready — import into:', importSales: '🛍️ Sales', importService: '🛠️ Service', importing: 'Importing {{done}} of {{total}}…',
    importHint: 'Use the template (it includes Qty and Stock Date) and do not change the column headers.',
    labelsTitle: 'Bulk Barcode Print ({{n}} items)', showNames: 'Show & edit product names under barcode', copies: 'Labels to print',
    printSheet: 'Print Sheet ({{n}})', sheetTitle: 'Label sheet', back: 'Back to products',
    transferTitle: 'Transfer Stock', from: 'From (Source)', to: 'To (Destination)', stores: 'Stores', warehouses: 'Warehouses', current: '(Current)',
    disabled: '(Disabled)', product: 'Product', searchProduct: 'Search Product...', moveQty: 'Quantity to Move', confirmTransfer: 'Confirm Transfer',
    samePlace: 'Source and Destination cannot be the same.', processing: 'Processing...', queuedTransfers: 'Transfers waiting for the network',
    queued: 'Queued', refused: 'Refused', done: 'Done',
    openingTitle: 'Opening Stock — {{company}}', gstCompany: 'GST company — tax will be added', nonGstCompany: 'Non-GST company — no tax',
    openingNote: ' · creates auto-supplier + 1 purchase invoice', openingDate: 'Opening stock date',
    openingSearch: 'Search existing products to add… (or just type a new name)', buyRate: 'Buy rate', noGst: 'No GST', addRow: 'Add another product',
    removeRow: 'Remove row', taxable: 'Taxable', tax: 'GST', total: 'Total', openingPool: 'Stock goes to this company\'s own pool — Default Company stock is never touched.',
    saveOpening: 'Save Opening Stock',
    aiTitle: 'AI Stock Predictions', aiHint: 'Based on last 30 days sales velocity', currentStock: 'Current Stock', daily: 'Daily Sales (Avg)',
    daysLeft: 'Days Left', alert: 'Stock Alert', movement: 'Movement', suggested: 'Suggested Order', reorder: 'Reorder',
    noForecast: 'No sales data found to generate forecast.',
  },
};

const hi = {
  products: {
    subtitle: 'अपने उत्पाद और स्टॉक स्तर प्रबंधित करें', stockList: 'स्टॉक सूची', forecast: 'स्मार्ट पूर्वानुमान',
    tabProducts: '🛍️ उत्पाद', tabSpare: '🔧 स्पेयर पार्ट्स', tabDamage: '🚫 क्षतिग्रस्त', lowOnly: 'केवल कम स्टॉक', search: 'उत्पाद खोजें',
    scan: 'बारकोड स्कैन करें...', all: 'सभी', addProduct: 'उत्पाद जोड़ें', updateProduct: 'उत्पाद अपडेट करें', transfer: 'स्टॉक ट्रांसफर',
    openingStock: 'प्रारंभिक स्टॉक', exportExcel: 'एक्सेल निर्यात', importExcel: 'एक्सेल आयात', name: 'उत्पाद का नाम', category: 'श्रेणी',
    supplier: 'आपूर्तिकर्ता', buy: 'खरीद मूल्य', sell: 'बिक्री मूल्य', qty: 'मात्रा', stock: 'स्टॉक', unit: 'इकाई', edit: 'संपादित करें',
    delete: 'हटाएं', cancel: 'रद्द करें', save: 'सहेजें', close: 'बंद करें', totalProducts: 'कुल उत्पाद', totalStock: 'कुल स्टॉक',
    confirmTransfer: 'ट्रांसफर की पुष्टि करें', saveOpening: 'प्रारंभिक स्टॉक सहेजें', reorder: 'फिर से ऑर्डर करें',
  },
};

const kn = {
  products: {
    subtitle: 'ನಿಮ್ಮ ಉತ್ಪನ್ನಗಳು ಮತ್ತು ಸ್ಟಾಕ್ ಮಟ್ಟಗಳನ್ನು ನಿರ್ವಹಿಸಿ', stockList: 'ಸ್ಟಾಕ್ ಪಟ್ಟಿ', forecast: 'ಸ್ಮಾರ್ಟ್ ಮುನ್ಸೂಚನೆ',
    tabProducts: '🛍️ ಉತ್ಪನ್ನಗಳು', tabSpare: '🔧 ಬಿಡಿ ಭಾಗಗಳು', tabDamage: '🚫 ಹಾನಿ', lowOnly: 'ಕಡಿಮೆ ಸ್ಟಾಕ್ ಮಾತ್ರ', search: 'ಉತ್ಪನ್ನ ಹುಡುಕಿ',
    scan: 'ಬಾರ್‌ಕೋಡ್ ಸ್ಕ್ಯಾನ್ ಮಾಡಿ...', all: 'ಎಲ್ಲಾ', addProduct: 'ಉತ್ಪನ್ನ ಸೇರಿಸಿ', updateProduct: 'ಉತ್ಪನ್ನ ನವೀಕರಿಸಿ', transfer: 'ಸ್ಟಾಕ್ ವರ್ಗಾವಣೆ',
    openingStock: 'ಆರಂಭಿಕ ಸ್ಟಾಕ್', exportExcel: 'ಎಕ್ಸೆಲ್ ರಫ್ತು', importExcel: 'ಎಕ್ಸೆಲ್ ಆಮದು', name: 'ಉತ್ಪನ್ನದ ಹೆಸರು', category: 'ವರ್ಗ',
    supplier: 'ಪೂರೈಕೆದಾರ', buy: 'ಖರೀದಿ ಬೆಲೆ', sell: 'ಮಾರಾಟ ಬೆಲೆ', qty: 'ಪ್ರಮಾಣ', stock: 'ಸ್ಟಾಕ್', unit: 'ಘಟಕ', edit: 'ಸಂಪಾದಿಸಿ',
    delete: 'ಅಳಿಸಿ', cancel: 'ರದ್ದುಮಾಡಿ', save: 'ಉಳಿಸಿ', close: 'ಮುಚ್ಚಿ', totalProducts: 'ಒಟ್ಟು ಉತ್ಪನ್ನಗಳು', totalStock: 'ಒಟ್ಟು ಸ್ಟಾಕ್',
    confirmTransfer: 'ವರ್ಗಾವಣೆ ದೃಢೀಕರಿಸಿ', saveOpening: 'ಆರಂಭಿಕ ಸ್ಟಾಕ್ ಉಳಿಸಿ', reorder: 'ಮರು ಆರ್ಡರ್',
  },
};

addTranslations({ en, hi, kn });
